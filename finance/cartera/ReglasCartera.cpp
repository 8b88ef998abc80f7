/*
 * Holds the small rules that the receipt and remittance code shares: portfolio codes, account and
 * series texts, and which receipts or remittances qualify for the bank. Most of the work is text
 * conversion built on TextoEntero, ValorDeTexto and RellenaCeros, so a change in one of those
 * reaches the functions that call it. Nothing is stored here, but CuentaDeEntidad reads the
 * session's account width, and CuentaClienteRemesa moves the shared customer recordset to the row
 * it finds.
 */
#include "finance/cartera/ReglasCartera.h"

#include "data/Filas.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/PlanContable.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Clientes.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/Dialogos.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace torvex::finance {

QString CodigoCarteraDeGrupo(const QString &caption, const QString &clave)
{
    if (caption == QStringLiteral("Clientes"))
        return QStringLiteral("0001");
    if (caption == QStringLiteral("Proveedores"))
        return QStringLiteral("0002");
    if (caption == QStringLiteral("Remesas"))
        return QStringLiteral("0003");
    if (caption == QStringLiteral("Impagados"))
        return QStringLiteral("0004");
    if (caption == QStringLiteral("Caja"))
        return QStringLiteral("0005");
    // The key's first letter is dropped whatever it is, so the "B" itself is not checked. A key of
    // "B" alone gives "0000".
    const QString k = clave.trimmed();
    // Every digit after the "B": a kind numbered 100 or more keeps its own code.
    return RellenaCeros(k.mid(1).trimmed(), 4);
}

QString TextoEntero(double valor)
{
    // Rounding NaN or infinity to an integer has no defined result, so both become "0" first.
    // Halves round away from zero: 2.5 gives "3".
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    return QString::number(qint64(std::llround(valor)));
}

double ValorDeTexto(const QString &texto)
{
    const double n = dao::ValueCodec::leadingNumber(texto);
    return std::isfinite(n) ? n : 0;
}

QString RellenaCeros(const QString &texto, int anchura)
{
    return texto.size() < anchura ? QString(anchura - texto.size(), QLatin1Char('0')) + texto : texto;
}

QString CuentaDeCampo(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    const auto tipo = valor.typeId();
    if (tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong)
        return TextoEntero(valor.toDouble());
    return valor.toString().trimmed();
}

QString CuentaDeEntidad(const dao::Recordset &entidad)
{
    QString cuenta = CuentaDeCampo(entidad.value("ENTCTACONTABLE"));
    // A numeric column holding 0 arrives here as "0" and counts as having no account, which lets
    // the cash rule below apply.
    if (cuenta == QLatin1String("0"))
        cuenta.clear();
    // With 8-digit accounts this gives 570 and five zeros, "57000000". The max keeps the zero
    // count from going negative when the width is under 3.
    if (cuenta.isEmpty() && entidad.value("ENTCODIGO").toString().trimmed().startsWith(QLatin1String("999")))
        cuenta = QStringLiteral("570") + QString(std::max(0, sesion().DigitosCuenta - 3), QLatin1Char('0'));
    return cuenta;
}

QString CuentaClienteRemesa(const QString &codigo)
{
    try {
        if (data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {codigo.trimmed()}))
            return CuentaDeCampo(data::RsClientesTabla->value("CliPGC"));
    } catch (const dao::Error &) {
        // an unreadable customer posts to the placeholder account
    }
    return QStringLiteral("Cliente");
}

QString SerieDeApunte(const QString &serie)
{
    const QString s = serie.trimmed();
    return s.isEmpty() ? QStringLiteral("00") : s;
}

QString SerieDeRecibos(const QStringList &series, const QString &barra)
{
    // Blank series are ignored and repeats count once: "01", " 01" and "" give "01", while "01"
    // and "02" fall back to the bar's series.
    QStringList distintas;
    for (const QString &s : series)
        if (const QString t = s.trimmed(); !t.isEmpty() && !distintas.contains(t))
            distintas << t;
    return distintas.size() == 1 ? distintas.front() : SerieDeApunte(barra);
}

QString SerieYEjercicio(const QString &serie, const QString &ejercicio)
{
    return SerieDeApunte(serie) + QLatin1Char('/') + ejercicio.trimmed();
}

QString NumeroRemesaDeRecibos(const QString &numero)
{
    return TextoEntero(ValorDeTexto(numero.trimmed()));
}

QString SinBlancosIniciales(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    return texto.mid(i);
}

void AvisoRemesas(const QString &texto, int icono)
{
    ui::dialogos().MsgBox(texto, ui::vbOKOnly | icono, TituloRemesas);
}

std::vector<dao::DatabaseRef> FicherosDeCartera()
{
    std::vector<dao::DatabaseRef> bases;
    for (const dao::DatabaseRef *db :
         {&data::BaseRecibosCartera, &data::BaseContadores, &data::BaseApuntes, &data::BasePlanContable,
          &data::BaseExportTxt})
        if (db->isSet() && (*db)->isOpen())
            bases.push_back(*db);
    return bases;
}

bool RemesaAlDescuento(const QVariant &tipoCobro)
{
    const QString tipo = tipoCobro.toString().trimmed();
    return !tipo.isEmpty() && ValorDeTexto(tipo) == 0;
}

QString CuentaRiesgo(const dao::Recordset &entidad, bool descuento)
{
    return entidad.value(descuento ? "ENTCTARIESGODTO" : "ENTCTARIESGO").toString().trimmed();
}

bool SeRemesa(double pendiente)
{
    // Rounding comes before the comparison, so a floating-point residue that rounds to zero does
    // not count as pending.
    return RedondeaImporte(pendiente) > 0;
}

} // namespace torvex::finance
