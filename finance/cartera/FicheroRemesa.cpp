/*
 * Builds the fixed-width text file that asks the bank to collect a remittance, and records in the
 * database that it was made. GeneraFicherosRemesa drives the work for each marked remittance: it
 * reads the stored rows, completes and checks the bank's details, sorts the receipts into those
 * that go and those that don't, composes the text, writes the file and lastly marks the
 * remittance. The order matters because the mark keeps the file from being generated twice, and a
 * file whose mark fails is removed. The searches share RsREMESAS and RsENTIDAD, so values are
 * copied out before another search can move them.
 */
#include "finance/cartera/FicheroRemesa.h"

#include "data/Filas.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/RecibosCartera.h"
#include "finance/cartera/AccionesRecibo.h"
#include "finance/cartera/ReciboListado.h"
#include "finance/cartera/ReglasCartera.h"
#include "finance/cartera/TextoAnsi.h"
#include "platform/core/Codigos.h"
#include "platform/core/PathParts.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace torvex::finance {

namespace {

constexpr qint64 MaximoImporte = 9999999999; // ten digits

// A field of a record: cut to its width or padded with blanks on the right.
QString campo(const QString &texto, int anchura)
{
    return texto.left(anchura).leftJustified(anchura, u' ');
}

QString blancos(int n)
{
    return QString(n, u' ');
}

// The outer campo fixes the width, since one character too many would shift the fields after it.
QString numero(double valor, int anchura)
{
    return campo(RellenaCeros(TextoEntero(valor), anchura), anchura);
}

// An invalid date becomes six blanks, so the record keeps its length.
QString fecha6(const QDate &d)
{
    return campo(d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QString(), 6);
}

// Cents in euros, whole units in pesetas; nothing when it has no place.
std::optional<qint64> unidades(double importe, bool pesetas)
{
    if (!std::isfinite(importe))
        return std::nullopt;
    const double v = pesetas ? RedondeaDecimal(importe, 0) : RedondeaImporte(importe) * 100;
    // Rounds because the product can fall just short: 0.29 * 100 is 28.999999999999996 in binary,
    // which truncation would turn into 28 cents.
    const qint64 u = std::llround(v);
    if (u < 0 || u > MaximoImporte)
        return std::nullopt;
    return u;
}

// Expects a value that has passed the MaximoImporte limit, since ten places are all the field has.
QString importe(qint64 u)
{
    return RellenaCeros(QString::number(u), 10);
}

QString textoImporte(double v)
{
    return QString::number(v, 'f', 2);
}

// Copies the row's values, so the result still holds after RsENTIDAD moves to another bank.
BancoFichero bancoDeLaFila(const dao::Recordset &e)
{
    const auto t = [&](const char *n) { return e.value(n).toString(); };
    BancoFichero b;
    b.presentadorNif = t("ENTPRESENNIF");
    b.presentadorSufijo = t("ENTPRESENSUFIJO");
    b.presentadorNombre = t("ENTPRESENNOMBRE");
    b.presentadorEntidad = t("ENTPRESENENTIDAD");
    b.presentadorOficina = t("ENTPRESENOFICINA");
    b.ordenanteNif = t("ENTORDENANIF");
    b.ordenanteSufijo = t("ENTORDENASUFIJO");
    b.ordenanteNombre = t("ENTORDENANOMBRE");
    b.ordenanteEntidad = t("ENTORDENAENTIDAD");
    b.ordenanteSucursal = t("ENTORDENASUCURSAL");
    b.ordenanteDigito = t("ENTORDENADIGITO");
    b.ordenanteCuenta = t("ENTORDENACUENTA");
    return b;
}

// The company's tax id and name as its window stores them; nothing read
// leaves both blank, and the file is then refused for them.
EmpresaFichero empresaDelFichero(const QString &empresa)
{
    EmpresaFichero e;
    try {
        if (!data::BaseEmpresas.isSet() || !data::BaseEmpresas->isOpen())
            return e;
        dao::RecordsetRef rs = data::BaseEmpresas->OpenRecordset(
            QStringLiteral("SELECT MECIF, MENOMBRE FROM EMP WHERE MENUMEMPRESA = ?"), dao::RecordsetType::Snapshot,
            {empresa.trimmed()});
        if (!rs->eof()) {
            // By position: 0 is MECIF and 1 is MENOMBRE, in the order of the SELECT.
            e.nif = rs->value(0).toString().trimmed();
            e.nombre = rs->value(1).toString().trimmed();
        }
        rs->Close();
    } catch (const dao::Error &) {
    }
    return e;
}

bool vacio(const QString &t)
{
    return t.trimmed().isEmpty();
}

// "a", "a y b", "a, b y c".
QString enumera(const QStringList &partes)
{
    if (partes.size() < 2)
        return partes.join(QString());
    return QStringList(partes.mid(0, partes.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" y ")
           + partes.last();
}

// Whether the receipt names an account of its debtor for the bank to charge.
bool tieneCuenta(const ReciboDeRemesa &r)
{
    return ValorDeTexto(r.entidad) != 0 || ValorDeTexto(r.sucursal) != 0 || ValorDeTexto(r.cuenta) != 0;
}

QString euros(double v)
{
    return ui::FormateaNumero(v, QStringLiteral("#,##0.00"));
}

} // namespace

// Fills only what is blank, so anything typed for the bank wins over the company's data. The
// ordering party is completed first because the presenter then inherits from it; the other way
// round, the presenter would copy blanks.
BancoFichero CompletaBancoFichero(BancoFichero b, const EmpresaFichero &empresa, const CuentaBancaria &cuenta)
{
    if (vacio(b.ordenanteNif))
        b.ordenanteNif = empresa.nif;
    if (vacio(b.ordenanteNombre))
        b.ordenanteNombre = empresa.nombre;
    // An account is taken whole: parts of two accounts would name neither.
    if (vacio(b.ordenanteEntidad) && vacio(b.ordenanteSucursal) && vacio(b.ordenanteDigito) && vacio(b.ordenanteCuenta)) {
        b.ordenanteEntidad = cuenta.entidad;
        b.ordenanteSucursal = cuenta.sucursal;
        b.ordenanteDigito = cuenta.digitos;
        b.ordenanteCuenta = cuenta.cuenta;
    }
    // The suffix goes with the tax id: a presenter without an id takes both from the ordering
    // party, but one with its own id and no suffix gets 000 below and not the other party's
    // suffix.
    if (vacio(b.presentadorNif)) {
        b.presentadorNif = b.ordenanteNif;
        if (vacio(b.presentadorSufijo))
            b.presentadorSufijo = b.ordenanteSufijo;
    }
    if (vacio(b.presentadorNombre))
        b.presentadorNombre = b.ordenanteNombre;
    // Entity and office are copied as a pair. If just one is filled in, the other stays blank and
    // FaltaEnBancoFichero reports it.
    if (vacio(b.presentadorEntidad) && vacio(b.presentadorOficina)) {
        b.presentadorEntidad = b.ordenanteEntidad;
        b.presentadorOficina = b.ordenanteSucursal;
    }
    // Last, so that a suffix typed for the ordering party reaches the presenter before the default
    // does.
    for (QString *sufijo : {&b.ordenanteSufijo, &b.presentadorSufijo})
        if (vacio(*sufijo))
            *sufijo = QStringLiteral("000");
    return b;
}

// Meant for details that CompletaBancoFichero has already filled in, so what is still blank has no
// source left. The result reads as the end of a sentence, and an empty one means that the file can
// be composed.
QString FaltaEnBancoFichero(const BancoFichero &b, const QString &banco)
{
    const QString soporte = QStringLiteral("la pestaña «Soporte Magnético» del banco %1 (Archivo → Datos financieros → "
                                           "Entidades bancarias)")
                                .arg(banco.trimmed());
    // With both true it gives "del ordenante y del presentador", so one message covers the two
    // parties.
    const auto quienes = [](bool ordenante, bool presentador) {
        QStringList q;
        if (ordenante)
            q << QStringLiteral("del ordenante");
        if (presentador)
            q << QStringLiteral("del presentador");
        return enumera(q);
    };
    QStringList falta;
    if (vacio(b.ordenanteNif) || vacio(b.presentadorNif))
        falta << QStringLiteral("el CIF/NIF %1: escríbalo en Archivo → Empresas («CIF/NIF:») o en %2")
                     .arg(quienes(vacio(b.ordenanteNif), vacio(b.presentadorNif)), soporte);
    if (vacio(b.ordenanteNombre) || vacio(b.presentadorNombre))
        falta << QStringLiteral("el nombre %1: escríbalo en Archivo → Empresas («Número y nombre de la Empresa:») o en %2")
                     .arg(quienes(vacio(b.ordenanteNombre), vacio(b.presentadorNombre)), soporte);
    QStringList partes;
    for (const auto &[parte, nombre] : {std::pair{&b.ordenanteEntidad, "entidad"}, {&b.ordenanteSucursal, "sucursal"},
                                        {&b.ordenanteDigito, "D.C."}, {&b.ordenanteCuenta, "cuenta"}})
        if (vacio(*parte))
            partes << QString::fromLatin1(nombre);
    // The presenter's entity and office are reported only when the account is complete: they are
    // normally inherited from it, and naming both would ask the user for the same data twice.
    if (!partes.isEmpty())
        falta << QStringLiteral("la cuenta que abona el banco (%1): escríbala en la pestaña «General» del banco %2 "
                                "(Archivo → Datos financieros → Entidades bancarias: «Entidad:», «Sucursal:», «D.C.» "
                                "y «Cta.:») o en su pestaña «Soporte Magnético»")
                     .arg(enumera(partes), banco.trimmed());
    else if (vacio(b.presentadorEntidad) || vacio(b.presentadorOficina))
        falta << QStringLiteral("la entidad y la oficina del presentador: escríbalas en %1").arg(soporte);
    return falta.join(QStringLiteral("; "));
}

// Writes a presenter record, an ordering party record, one record for each receipt with an amount,
// and two closing records. Each is built to 162 characters, so a change to one field's width must
// be made up in the blanks of the same record. An amount or total that doesn't fit gives nothing
// and sets error if there is one; no partial content is returned.
std::optional<QByteArray> ComponeFicheroRemesa(const BancoFichero &b, const RemesaFichero &remesa,
                                               const QString &concepto, bool pesetas, QString *error)
{
    // First character of every record: with "180" after it, the opening record starts with 5180 in
    // euros and 0180 in pesetas.
    const QString c = pesetas ? QStringLiteral("0") : QStringLiteral("5");
    // The id keeps nine places even when shorter, so the suffix starts at the tenth: 12345678 with
    // 001 gives "12345678 001". If the id were empty, the suffix would move to the front and the
    // blanks to the end.
    const QString identidad = campo(SinBlancosIniciales(campo(b.ordenanteNif.trimmed(), 9)
                                                        + campo(b.ordenanteSufijo.trimmed(), 3)),
                                    12);
    QStringList lineas;
    lineas << c + QStringLiteral("180") + campo(b.presentadorNif.trimmed(), 9) + campo(b.presentadorSufijo.trimmed(), 3)
                  + fecha6(remesa.fecha) + blancos(6) + campo(b.presentadorNombre.trimmed(), 40) + blancos(20)
                  + campo(b.presentadorEntidad.trimmed(), 4) + campo(b.presentadorOficina.trimmed(), 4) + blancos(12)
                  + blancos(40) + blancos(14);
    lineas << c + QStringLiteral("380") + campo(b.ordenanteNif.trimmed(), 9) + campo(b.ordenanteSufijo.trimmed(), 3)
                  + fecha6(remesa.fecha) + fecha6(remesa.fechaCargo) + campo(b.ordenanteNombre.trimmed(), 40)
                  + campo(b.ordenanteEntidad.trimmed(), 4) + campo(b.ordenanteSucursal.trimmed(), 4)
                  + campo(b.ordenanteDigito.trimmed(), 2) + campo(b.ordenanteCuenta.trimmed(), 10) + blancos(8)
                  + QStringLiteral("01") + blancos(10) + blancos(40) + blancos(14);

    qint64 total = 0;
    qint64 cuantos = 0;
    for (const ReciboFichero &r : remesa.recibos) {
        const auto u = unidades(r.importe, pesetas);
        if (!u) {
            if (error)
                *error = QStringLiteral("el importe %1 de la factura %2 no cabe en el fichero del banco")
                             .arg(textoImporte(r.importe), r.factura.trimmed());
            return std::nullopt;
        }
        // Skipped before cuantos goes up, so the closing records count only the receipts that are
        // written.
        if (*u == 0)
            continue;
        total += *u;
        // Tested at each receipt, not just at the end, because the closing records have ten digits
        // for the total as well.
        if (total > MaximoImporte) {
            if (error)
                *error = QStringLiteral("el total de la remesa no cabe en el fichero del banco");
            return std::nullopt;
        }
        ++cuantos;
        const QString digito = SinBlancosIniciales(r.digito);
        // The fixed wording takes 26 of the field's 40 characters, which leaves 14 for the invoice
        // number.
        const QString texto = concepto.isEmpty()
                                  ? QStringLiteral("Importe factura número:   ") + r.factura + blancos(8)
                                  : concepto.left(44);
        lineas << c + QStringLiteral("680") + identidad
                      + campo(QStringLiteral("000") + SinBlancosIniciales(r.nif), 12)
                      + campo(SinBlancosIniciales(r.nombre), 40) + numero(ValorDeTexto(r.entidad), 4)
                      + numero(ValorDeTexto(r.sucursal), 4)
                      + campo(ValorDeTexto(digito) != 0 ? digito.left(2) : QStringLiteral("**"), 2)
                      + numero(ValorDeTexto(SinBlancosIniciales(r.cuenta).left(10)), 10) + importe(*u) + blancos(6)
                      + blancos(10) + campo(SinBlancosIniciales(texto), 40) + blancos(8);
    }
    // The second count is of records: the receipts plus the ordering party's record and this one.
    // Three receipts give 3 and 5.
    lineas << c + QStringLiteral("880") + identidad + blancos(72) + importe(total) + blancos(6)
                  + numero(double(cuantos), 10) + numero(double(cuantos + 2), 10) + blancos(20) + blancos(18);
    // Here the count covers the whole file, adding the presenter's record and this last one: three
    // receipts give 7, the number of lines in lineas.
    lineas << c + QStringLiteral("980") + identidad + blancos(52) + QStringLiteral("0001") + blancos(16)
                  + importe(total) + blancos(6) + numero(double(cuantos), 10) + numero(double(cuantos + 4), 10)
                  + blancos(20) + blancos(18);

    // The last record also ends with a line break. LineaBanco turns the text into the bytes that
    // are written.
    QByteArray out;
    for (const QString &l : lineas)
        out += LineaBanco(l) + "\r\n";
    return out;
}

// The name must keep the form that EsFicheroRemesa recognises, because the bank is later read back
// from it.
QString NombreFicheroRemesa(const QString &numero, const QString &banco, const QString &empresa)
{
    return QStringLiteral("R") + RellenaCeros(NumeroRemesaDeRecibos(numero), 4) + RELLENACODIGO(banco.trimmed(), 4)
           + QLatin1Char('.') + RellenaCeros(TextoEntero(ValorDeTexto(empresa)), 3);
}

bool EsFicheroRemesa(const QString &nombre, QString *banco)
{
    // The number may have more than four digits, so it is the four characters before the dot that
    // fix the bank: R00120007.001 gives 0012 and 0007, and R123450007.001 gives 12345 and 0007.
    static const QRegularExpression patron(QStringLiteral("^R(\\d{4,})(.{4})\\.(\\d{3,})$"));
    const auto m = patron.match(nombre);
    if (!m.hasMatch())
        return false;
    // Set only when the name matches; otherwise the caller's text is left as it was.
    if (banco)
        *banco = m.captured(2);
    return true;
}

QStringList FicherosRemesaDe(const QString &carpeta)
{
    QStringList out;
    for (const QString &n : QDir(carpeta).entryList(QDir::Files, QDir::Name))
        if (EsFicheroRemesa(n))
            out << n;
    return out;
}

// Each remittance stands alone: a problem or a refusal gives up that one and goes on with the
// next. The result holds only the names of files that were both written and marked, and
// diasDeCargo, if given, receives the charge date of each.
QStringList GeneraFicherosRemesa(const std::vector<RemesaMarcada> &remesas, const QString &concepto,
                                 const QString &carpeta, const QString &empresa, bool pesetas, const QString &serie,
                                 const QDate &fecha, std::map<QString, QDate> *diasDeCargo)
{
    QStringList escritos;
    for (const RemesaMarcada &m : remesas) {
        const QString numeroRemesa = m.numero.trimmed();
        const QString banco = m.banco.trimmed();
        const QString cual = QStringLiteral("la remesa %1 del banco %2").arg(numeroRemesa, banco);

        // The remittance as stored now: another workstation may have written its file.
        double importeRemesa = 0;
        try {
            if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numeroRemesa, banco})) {
                AvisoRemesas(QStringLiteral("No se encuentra %1: no se ha generado su fichero.").arg(cual));
                continue;
            }
            // Null means that no file has been made yet; the end of this loop writes the 1 that is
            // found here the next time.
            if (!data::RsREMESAS->value("REMESADISCO").isNull()) {
                AvisoRemesas(QStringLiteral("El fichero de %1 ya se había generado.").arg(cual));
                continue;
            }
            importeRemesa = data::RsREMESAS->value("REMESAIMPORTE").toDouble();
        } catch (const dao::Error &e) {
            AvisoRemesas(QStringLiteral("No se ha podido leer %1: %2").arg(cual, e.description()), ui::vbCritical);
            continue;
        }

        BancoFichero datosBanco;
        try {
            if (!data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco})) {
                AvisoRemesas(QStringLiteral("No existe el banco %1 (Archivo → Datos financieros → Entidades bancarias): no se ha "
                                             "generado el fichero de %2.").arg(banco, cual));
                continue;
            }
            datosBanco = bancoDeLaFila(*data::RsENTIDAD);
        } catch (const dao::Error &e) {
            AvisoRemesas(QStringLiteral("No se ha podido leer el banco %1: %2").arg(banco, e.description()), ui::vbCritical);
            continue;
        }
        // The company's data and the bank's own account fill the gaps before the check, so the
        // user is asked only for what none of the three sources has.
        datosBanco = CompletaBancoFichero(datosBanco, empresaDelFichero(empresa), LeeCuentaEntidad(banco));
        if (const QString falta = FaltaEnBancoFichero(datosBanco, banco); !falta.isEmpty()) {
            AvisoRemesas(QStringLiteral("No se ha generado el fichero de %1: le falta %2.").arg(cual, falta),
                         ui::vbExclamation);
            continue;
        }

        RemesaFichero fichero;
        fichero.fecha = m.fecha;
        fichero.fechaCargo = m.fechaCargo;
        QStringList apartados;
        // What the file asks the bank, and the receipts that cannot go with why.
        qint64 pide = 0;
        int cargos = 0;
        std::vector<ClaveRecibo> fuera;
        double importeFuera = 0;
        QStringList porQue;
        // The due dates of the receipts that stay in the remittance.
        std::vector<QDate> vencenLosQueQuedan;
        for (const ReciboMarcado &r : m.recibos) {
            const ReciboDeRemesa &x = r.recibo;
            // Added for every receipt and taken back below for those that leave. Returned,
            // credited and zero receipts remain in the remittance, so their dates stay in the
            // list.
            vencenLosQueQuedan.push_back(x.vencimiento.isNull() ? QDate() : x.vencimiento.toDateTime().date());
            if (x.estado != ReciboDeRemesa::Estado::Normal) {
                apartados << x.numero.trimmed();
                continue;
            }
            // Nothing owed is nothing to charge, and nothing at the bank.
            const auto u = unidades(x.pendiente, pesetas);
            if (u && *u == 0)
                continue;
            // The mark is tested first, so an unmarked receipt without an account is reported as
            // unmarked.
            const QString motivo = !r.marcado       ? QStringLiteral("no está marcado")
                                   : !tieneCuenta(x) ? QStringLiteral("no tiene cuenta bancaria del cliente a la que "
                                                                      "cargarlo")
                                                     : QString();
            if (motivo.isEmpty()) {
                fichero.recibos.push_back({TextoEntero(x.factura), x.nombre, x.entidad, x.sucursal, x.digito, x.cuenta,
                                           x.nif, x.pendiente});
                // An amount with no place in the file still goes into fichero, where
                // ComponeFicheroRemesa refuses it and names the invoice. It is only left out of
                // these sums.
                if (u) {
                    pide += *u;
                    ++cargos;
                }
                continue;
            }
            // Removes the date added at the start of this same turn: of three receipts whose
            // second has no account, the first and third dates remain.
            vencenLosQueQuedan.pop_back();
            fuera.push_back({x.ejercicio, QString(), x.factura, x.numero, x.serie, x.huella});
            importeFuera += x.pendiente;
            porQue << QStringLiteral("  %1, de %2, %3: %4")
                          .arg(NombreRecibo(x.numero, x.factura, x.serie), x.nombre.trimmed(), euros(x.pendiente), motivo);
        }
        if (!apartados.isEmpty())
            AvisoRemesas(QStringLiteral("Los recibos %1 de %2 están impagados o abonados y no se incluyen en su fichero.")
                      .arg(apartados.join(QStringLiteral(", ")), cual));
        // The books must say what the bank is asked: a receipt that cannot
        // go leaves the remittance, or the remittance gets no file.
        if (!fuera.empty()) {
            const QString lista = porQue.join(QLatin1Char('\n'));
            // With nothing to charge there is no file to offer, so the remittance is left
            // untouched and the user is told how to undo it.
            if (cargos == 0) {
                AvisoRemesas(QStringLiteral("No se ha generado el fichero de %1: ninguno de sus recibos puede ir en él:\n%2\n"
                                            "Márquelos, o deshaga la remesa («Deshacer Remesas») para devolverlos a la "
                                            "cartera.")
                                 .arg(cual, lista),
                             ui::vbExclamation);
                continue;
            }
            // The two figures can differ. A remittance of 350.00 that loses 100.00 is left at
            // 250.00, but if it also holds a returned receipt of 50.00 the file asks for 200.00,
            // and the question then shows both.
            const double queda = RedondeaImporte(importeRemesa - importeFuera);
            const double pedido = double(pide) / (pesetas ? 1 : 100);
            const QString cuantos = QStringLiteral("%1 recibo(s)").arg(cargos);
            const QString quedan =
                std::abs(queda - pedido) < 0.005
                    ? QStringLiteral("la remesa y su fichero quedan en %1 (%2)").arg(euros(queda), cuantos)
                    : QStringLiteral("la remesa queda en %1 y su fichero pide al banco %2 (%3)")
                          .arg(euros(queda), euros(pedido), cuantos);
            if (ui::dialogos().MsgBox(
                    QStringLiteral("%1 tiene recibos que no pueden ir en su fichero:\n%2\nSi genera el fichero sin "
                                   "ellos, salen de la remesa y vuelven a la cartera pendientes de cobro, con el asiento "
                                   "que anula el de la remesa; %3. ¿Genera el fichero sin ellos?")
                        .arg(QStringLiteral("La remesa %1 del banco %2").arg(numeroRemesa, banco), lista, quedan),
                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloRemesas)
                != ui::vbYes)
                continue;
            // The proposed date depends on the due dates, and some of those have just gone. A date
            // the user set is respected.
            if (!m.cargoPuesto)
                fichero.fechaCargo = FechaCargoPropuesta(m.fecha, vencenLosQueQuedan);
        }

        QString motivo;
        const auto contenido = ComponeFicheroRemesa(datosBanco, fichero, concepto, pesetas, &motivo);
        if (!contenido) {
            AvisoRemesas(QStringLiteral("No se ha generado el fichero de %1: %2.").arg(cual, motivo), ui::vbCritical);
            continue;
        }

        const QString nombre = NombreFicheroRemesa(numeroRemesa, banco, empresa);
        // The bank's code is part of the name, so an odd one could give a name that points
        // elsewhere or that FicherosRemesaDe would not list afterwards.
        if (!EsParteDeRutaSegura(nombre) || !EsFicheroRemesa(nombre)) {
            AvisoRemesas(QStringLiteral("El banco %1 no tiene un código válido para nombrar el fichero de %2.").arg(banco, cual),
                  ui::vbCritical);
            continue;
        }
        const QString ruta = QDir(carpeta).filePath(nombre);
        if (QFile::exists(ruta)
            && ui::dialogos().MsgBox(QStringLiteral("El fichero %1 ya existe. ¿Desea sustituirlo?").arg(nombre),
                                     ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, TituloRemesas)
                   != ui::vbYes)
            continue;
        // QSaveFile writes to a temporary file and replaces the old one only at commit, so a
        // failed write leaves an earlier file as it was.
        QSaveFile salida(ruta);
        if (!salida.open(QIODevice::WriteOnly) || salida.write(*contenido) != contenido->size() || !salida.commit()) {
            AvisoRemesas(QStringLiteral("No se ha podido escribir el fichero %1: %2").arg(nombre, salida.errorString()),
                  ui::vbCritical);
            continue;
        }

        // Marked only now that the file is whole, with the receipts it lets go.
        try {
            // The receipts' departure and the mark share one unit of work, so the books never show
            // one without the other. The file lies outside it, and each failure has to delete it
            // by hand.
            dao::UnitOfWork trabajo(FicherosDeCartera());
            // Called even when fuera is empty. An invalid date is replaced by today's for the
            // entry.
            if (!SacaRecibosDeRemesa(numeroRemesa, banco, fuera, serie, fecha.isValid() ? fecha : torvex::Hoy())) {
                trabajo.rollback();
                QFile::remove(ruta);
                AvisoRemesas(QStringLiteral("No se ha generado el fichero de %1.").arg(cual), ui::vbExclamation);
                continue;
            }
            // Searched again so that the mark lands on this remittance, wherever the steps since
            // the first search left the recordset. If the row has gone, the exception goes to the
            // handler below, which removes the file.
            if (!data::BuscaFila(data::RsREMESAS, QStringLiteral("REMESAINDICE"), {numeroRemesa, banco}))
                throw dao::Error(dao::err::NoCurrentRecord);
            data::GrabaFila(data::RsREMESAS, [] {
                data::RsREMESAS->Edit();
                data::RsREMESAS->setValue("REMESADISCO", QStringLiteral("1"));
            });
            trabajo.commit();
        } catch (const dao::Error &e) {
            QFile::remove(ruta);
            AvisoRemesas(QStringLiteral("No se ha podido marcar %1 como enviada; su fichero se ha retirado: %2")
                      .arg(cual, e.description()),
                  ui::vbCritical);
            continue;
        }
        // Reached only after the commit, so a listed name has both its file and its mark.
        escritos << nombre;
        if (diasDeCargo)
            (*diasDeCargo)[nombre] = fichero.fechaCargo;
    }
    return escritos;
}

} // namespace torvex::finance
