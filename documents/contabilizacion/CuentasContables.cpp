/*
 * Turns stored values into account codes and finds the accounts that tax postings use. Codes are
 * cleaned or padded to the session's account width, then looked up or written in the chart of
 * accounts. For VAT, LeeTablaIvaContable joins the company's account boxes with the rate table by
 * row number; FilaDeTipo searches the result, and DondeCuentaImpuesto words the hint on where to
 * enter an account from the row found, or from null. Withholding accounts are read straight from
 * the company's boxes.
 */
#include "documents/contabilizacion/CuentasContables.h"

#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/PlanContable.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/TiposIva.h"
#include "documents/motor/CasillasEmpresa.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"

#include <cmath>

namespace torvex::documents {

QString TextoCuenta(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    const int tipo = valor.typeId();
    if (tipo == QMetaType::Double || tipo == QMetaType::Float || tipo == QMetaType::Int ||
        tipo == QMetaType::LongLong || tipo == QMetaType::UInt || tipo == QMetaType::ULongLong) {
        const double n = valor.toDouble();
        if (n == 0 || !std::isfinite(n))
            return QString();
        // Whole numbers go through qint64 so that no exponent or decimals appear: 430000012.0
        // gives "430000012". Below 1e15 a double holds them exactly.
        if (std::floor(n) == n && std::fabs(n) < 1e15)
            return QString::number(qint64(n));
        return QString::number(n, 'g', 15);
    }
    const QString texto = valor.toString().trimmed();
    // A number kept as text in a grid cell may come in exponent form; a
    // zero, as a cell shows an empty stored account, is none.
    bool ok = false;
    const double n = TextoADoble(texto, &ok);
    // Text "4.3e+08" goes round again as a double and comes out as "430000000". Other text stays
    // as typed, so leading zeros survive.
    if (ok && (n == 0 || texto.contains(QLatin1Char('e'), Qt::CaseInsensitive)))
        return TextoCuenta(n);
    return texto;
}

QString CuentaDeGrupo(const QString &grupo, const QString &sufijo)
{
    // With 9 digits, group "430" and suffix "12" get 4 zeros between them: "430000012". When both
    // already fill the width no zero is added, and nothing is cut.
    const int ceros = sesion().DigitosCuenta - int(grupo.size()) - int(sufijo.size());
    return grupo + QString(std::max(0, ceros), QLatin1Char('0')) + sufijo;
}

QString CuentaCompleta(const QString &cuenta)
{
    const QString c = cuenta.trimmed();
    const int ancho = sesion().DigitosCuenta;
    // A code longer than the account width gives an empty string rather than a cut one, which
    // would name another account. Shorter ones are filled on the right: "572" at 9 digits becomes
    // "572000000". A width of 0 leaves the code as it is.
    if (c.isEmpty() || (ancho > 0 && c.size() > ancho))
        return QString();
    return ancho > 0 ? c.leftJustified(ancho, QLatin1Char('0')) : c;
}

// `existe` tells an account with an empty title from one not found, since both return an empty
// string. A database error also ends in an empty title instead of reaching the caller.
QString TituloEnPlan(const QString &cuenta, bool *existe)
{
    if (existe)
        *existe = false;
    if (cuenta.trimmed().isEmpty())
        return QString();
    try {
        if (!data::BuscaFila(data::Rscta, QStringLiteral("indcta"), {cuenta}))
            return QString();
        if (existe)
            *existe = true;
        return data::Rscta->value("titulodelacuenta").toString();
    } catch (const dao::Error &) {
        return QString();
    }
}

void AseguraCuenta(const QString &cuenta, const QString &titulo)
{
    data::CuentaEnCurso &c = data::cuentaEnCurso();
    // The record is shared, so it is reset first; otherwise fields of the account handled before
    // would be written with this one.
    c = data::CuentaEnCurso{};
    c.NumCuenta = cuenta;
    c.Titulo = titulo;
    data::EscribeCuentaPlan(c);
}

namespace {

// A box the company window stored as 0 (what it leaves in the columns a row
// does not use) names no account.
QString cuentaDeCasilla(const QString &casilla)
{
    const QString c = casilla.trimmed();
    bool ok = false;
    const double n = TextoADoble(c, &ok);
    return ok && n == 0 ? QString() : c;
}

} // namespace

TablaIvaContable LeeTablaIvaContable()
{
    TablaIvaContable tabla;
    // Rows are numbered before anything is read, so they keep their numbers even when the accounts
    // or rates can't be loaded.
    for (std::size_t t = 0; t < tabla.size(); ++t)
        tabla[t].fila = int(t) + 1;
    data::CuentasImpuestos casillas;
    if (LeeCasillasEmpresa(casillas)) {
        for (std::size_t t = 0; t < tabla.size(); ++t) {
            tabla[t].repercutido = cuentaDeCasilla(casillas.iva[t][0]);
            tabla[t].recargoRepercutido = cuentaDeCasilla(casillas.iva[t][1]);
            tabla[t].soportado = cuentaDeCasilla(casillas.iva[t][2]);
        }
    }
    if (!data::EstaAbierto(data::RsIVATAB))
        return tabla;
    for (std::size_t t = 0; t < tabla.size(); ++t) {
        // Caught row by row: a rate that fails to read does not stop the rows after it. Index 0 is
        // key "1" in the rate table.
        try {
            if (!data::BuscaFila(data::RsIVATAB, QStringLiteral("INDIVA"), {QString::number(t + 1)}))
                continue;
            tabla[t].iva = RedondeaImporte(data::RsIVATAB->value("TipoIVA"));
            tabla[t].recargo = RedondeaImporte(data::RsIVATAB->value("RecaIVA"));
        } catch (const dao::Error &) {
        }
    }
    return tabla;
}

const FilaIvaContable *FilaDeTipo(const TablaIvaContable &tabla, double tipo, bool recargo)
{
    // Rounded the same way as the table's rates, which is what lets the comparison below use plain
    // equality. The first matching row wins, and the pointer returned lives only as long as
    // `tabla`.
    const double buscado = RedondeaImporte(tipo);
    for (const FilaIvaContable &f : tabla) {
        // Surcharges count only from PrimeraFilaRecargo on; an equal figure in an earlier row is
        // passed over.
        if (recargo && f.fila < data::CuentasImpuestos::PrimeraFilaRecargo)
            continue;
        if ((recargo ? f.recargo : f.iva) == buscado)
            return &f;
    }
    return nullptr;
}

QString DondeCuentaImpuesto(const FilaIvaContable *fila, double tipo, bool recargo, bool compra)
{
    const QString tasa = TextoNumero(tipo) + QStringLiteral(" %");
    const QString ventanaCuentas = QStringLiteral("Archivo → Empresas → Cuentas de Impuestos");
    // No row means the rate itself must be entered first, so the hint names the rates window
    // before the accounts one.
    if (!fila) {
        const QString tipos = QStringLiteral("Archivo → Datos Tributación → Tipos IVA/IGIC");
        return (recargo ? QStringLiteral("Ninguna de las filas %1 a 10 de %2 lleva un recargo del %3")
                              .arg(data::CuentasImpuestos::PrimeraFilaRecargo)
                              .arg(tipos, tasa)
                        : QStringLiteral("Ningún tipo de %1 es del %2").arg(tipos, tasa)) +
               QStringLiteral(": anótelo allí y su cuenta en ") + ventanaCuentas + u'.';
    }
    // Purchases are tested first: they have a single column, surcharge or not.
    const QString columna = compra ? QStringLiteral("IVA Sop.Op.Int.")
                                   : recargo ? QStringLiteral("Recar.IVA Rep.") : QStringLiteral("IVA Reperc.");
    return QStringLiteral("La cuenta del %1 del %2 se anota en %3, fila %4, columna «%5».")
        .arg(recargo ? QStringLiteral("recargo") : QStringLiteral("I.V.A."), tasa, ventanaCuentas)
        .arg(fila->fila)
        .arg(columna);
}

// False means only that the company's boxes could not be read, and `cuenta` is then untouched.
// True may still come with an empty account. `columna` counts from 1.
bool CuentaRetencion(const QVariant &tipoIrpf, int columna, QString &cuenta)
{
    data::CuentasImpuestos casillas;
    if (!LeeCasillasEmpresa(casillas))
        return false;
    bool ok = false;
    const double k = tipoIrpf.isNull() ? -1 : tipoIrpf.toDouble(&ok);
    // Only whole numbers from 0 to 9 choose their own row: 2 reads row 2, while 2.5, 12, null or
    // text that is no number read row 0.
    const int fila = ok && k >= 0 && k <= 9 && std::floor(k) == k ? int(k) : 0;
    cuenta = casillas.irpf[std::size_t(fila)][std::size_t(columna - 1)].trimmed();
    return true;
}

int ColumnaRetencion(bool compra)
{
    return data::ColumnaRetencion(compra);
}

} // namespace torvex::documents
