/*
 * Builds the comma-separated lines for the accounting export and queues them in the company's
 * export tables. Each Linea function makes one text out of a posting, an account or an invoice,
 * using the small field formatters; the matching Exporta function hands it to encola, which adds a
 * row to the recordset for that kind of line. Fields are known by position alone, so an unused one
 * is still written, empty or as "0". Failure to queue is reported as false, not thrown.
 */
#include "data/contabilidad/LineasExportacion.h"

#include "data/Filas.h"
#include "data/companias/AjustesEmpresa.h"
#include "data/companias/ExportTxt.h"
#include "data/contabilidad/CuentasPlan.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

#include <QStringList>

namespace torvex::data {

namespace {

QString ultimos6(const QString &texto)
{
    return texto.right(6);
}

// Appends one pending line by position: text, document code, line number,
// series; a missing number is left without a value.
bool encola(const dao::RecordsetRef &rs, const QString &texto, std::optional<double> codigo,
            std::optional<double> linea, const std::optional<QString> &canal)
{
    // A closed export table is an ordinary false, so a caller can post without one.
    if (!rs.isSet() || !rs->isOpen())
        return false;
    try {
        rs->AddNew();
        GrabaFila(rs, [&] {
            rs->setValue(0, texto);
            if (codigo)
                rs->setValue(1, *codigo);
            if (linea)
                rs->setValue(2, *linea);
            if (canal)
                rs->setValue(3, canal->trimmed());
        });
    } catch (const dao::Error &) {
        return false;
    }
    return true;
}

} // namespace

// Only commas become porComa; line breaks always become a space. "Norte, Sur" gives "Norte Sur"
// with an empty porComa and keeps two spaces between the words with the default one.
QString CampoExportacion(const QString &texto, const QString &porComa)
{
    QString t = texto;
    t.replace(QLatin1Char(','), porComa);
    // The pair goes before the single characters, or one Windows line break would leave two
    // spaces.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// "3-7-2024" becomes "03/07/24": the century is dropped and day and month are filled to two
// digits.
QString FechaExportacion(const QString &fecha)
{
    const QDate d = ui::LeeFecha(fecha);
    if (!d.isValid())
        return CampoExportacion(fecha);
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString ImporteExportacion(double importe)
{
    double r = RedondeaImporte(importe);
    // Negative zero equals 0, so this assignment takes its sign away: -0.004 ends as ".00".
    if (r == 0)
        r = 0; // no "-.00"
    QString t = QString::number(r, 'f', 2);
    // Only a lone leading zero goes: "0.50" becomes ".50" and "-0.50" becomes "-.50", while
    // "10.50" matches neither test.
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written "0.3".
// Unlike ImporteExportacion it neither rounds to cents nor drops the zero before the point.
QString NumeroExportacion(double numero)
{
    return QString::number(numero, 'g', 15);
}

QString ClaseIvaExportacion(int clase)
{
    switch (clase) {
    case 2:
        return QStringLiteral("REDUCI");
    case 3:
        return QStringLiteral("SUPERR");
    default:
        return QStringLiteral("ORDINA");
    }
}

// "12" becomes "000012" and "20240000123" becomes "000123". Documents that differ only before
// their last six characters come out the same.
QString DocumentoExportacion(const QString &documento)
{
    QString d = documento;
    if (d.size() < 6)
        d = QString(6 - d.size(), QLatin1Char('0')) + d;
    return CampoExportacion(ultimos6(d));
}

QString SerieExportacion(const ApunteEnCurso &a)
{
    const QString serie = a.SerieDelDocumento.trimmed();
    return CampoExportacion(serie.isEmpty() ? a.Canal.trimmed() : serie);
}

// Thirteen fields, with the side in the ninth and the amount in the tenth. A debit of 121 gives,
// for example, "4300001,1,05/03/24,000012,000012,A,Venta,,D,121.00,,,". Any amount other than 0
// makes a line, negative ones included.
QString LineaDiario(const ApunteEnCurso &a)
{
    const QString documento = DocumentoExportacion(a.Documento);
    // The series beside the document: 000001 of series 00 and of 01 are
    // two documents.
    const QString serie = SerieExportacion(a);
    const auto linea = [&](const char *lado, double importe) {
        return QStringList{CampoExportacion(a.Cuenta), QStringLiteral("1"), FechaExportacion(a.Fecha), documento,
                           documento, serie, CampoExportacion(a.Concepto), QString(), QString::fromLatin1(lado),
                           ImporteExportacion(importe), QString(), QString(), QString()}
            .join(QLatin1Char(','));
    };
    // Both amounts: the credit is the one that counts.
    if (a.Haber != 0)
        return linea("H", a.Haber);
    if (a.Debe != 0)
        return linea("D", a.Debe);
    return QString();
}

// Ten fields, without the three empty ones that end a journal line. Documents are cut to six
// characters but not zero-filled, so "12" stays "12". The credit is tested first and wins when
// both amounts are above 0.
QString LineaRemesa(const ApunteEnCurso &a)
{
    const QString documento = CampoExportacion(ultimos6(a.Documento));
    // A receipt's line names its invoice, and beside it the invoice's series.
    if (a.Haber > 0)
        return QStringList{CampoExportacion(a.Cuenta), QStringLiteral("1"), FechaExportacion(a.Fecha),
                           CampoExportacion(ultimos6(a.DocumentoRemesa)), documento,
                           CampoExportacion(a.SerieDelDocumento.trimmed()),
                           CampoExportacion(a.Concepto), QString(), QStringLiteral("H"), ImporteExportacion(a.Haber)}
            .join(QLatin1Char(','));
    // The debit side repeats its own document, leaves the series empty and writes a fixed text in
    // place of the posting's Concepto.
    if (a.Debe > 0)
        return QStringList{CampoExportacion(a.Cuenta), QStringLiteral("1"), FechaExportacion(a.Fecha), documento,
                           documento, QString(), QStringLiteral("N/REMESA"), QString(), QStringLiteral("D"),
                           ImporteExportacion(a.Debe)}
            .join(QLatin1Char(','));
    return QString();
}

// Thirteen leading fields and 32 zeros make 45. The constants are the same for every account;
// telephone and fax are not carried.
QString LineaPlan(const CuentaEnCurso &c)
{
    QStringList campos{CampoExportacion(c.NumCuenta), CampoExportacion(c.Titulo), QStringLiteral("4300"),
                       QStringLiteral("0"),           QStringLiteral("0"),        QStringLiteral("5"),
                       QStringLiteral("A"),           CampoExportacion(c.NIF),    CampoExportacion(c.Domicilio),
                       CampoExportacion(c.Localidad), QString(),                  QString(),
                       CampoExportacion(c.CP)};
    for (int i = 0; i < 32; ++i)
        campos << QStringLiteral("0");
    return campos.join(QLatin1Char(','));
}

QString LineaIVA(DatosLineaIVA &d)
{
    // Trimmed before it is measured, so " 12 " becomes "000012". A longer number is kept whole,
    // not cut to six as in DocumentoExportacion.
    d.NumeroFactura = d.NumeroFactura.trimmed();
    if (d.NumeroFactura.size() < 6)
        d.NumeroFactura = QString(6 - d.NumeroFactura.size(), QLatin1Char('0')) + d.NumeroFactura;
    d.NombreCliente = CampoExportacion(d.NombreCliente, QString());

    QStringList f{QStringLiteral("E"), CampoExportacion(d.CuentaCliente), CampoExportacion(d.Canal),
                  CampoExportacion(d.NumeroFactura), QString(), FechaExportacion(d.FechaFactura),
                  QStringLiteral("0")};
    // All three VAT blocks are written even when a class is unused. Each takes seven fields,
    // starting at fields 8, 15 and 22, which keeps the total at field 43 of 45.
    for (int i = 0; i < 3; ++i) {
        f << CampoExportacion(d.ClaseIva[i]) << NumeroExportacion(d.BaseIva[i]) << NumeroExportacion(d.PorcentajeIva[i])
          << NumeroExportacion(d.CuotaIva[i]) << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("S");
    }
    f << QString();
    for (int i = 0; i < 5; ++i)
        f << QStringLiteral("0");
    f << QString() << QString();
    for (int i = 0; i < 5; ++i)
        f << QStringLiteral("0");
    f << QString() << NumeroExportacion(d.TotalFactura) << d.NombreCliente << CampoExportacion(d.NifCliente);
    return f.join(QLatin1Char(','));
}

bool ExportaApunte(const ApunteEnCurso &a)
{
    if (a.Canal == QStringLiteral("99"))
        return false;
    return encola(RsEXPORTXTTABLADIARIO, LineaDiario(a), ajustes::NumeroInicial(a.Documento),
                  ajustes::NumeroInicial(a.Linea), a.Canal);
}

bool ExportaApunte()
{
    return ExportaApunte(apunteEnCurso());
}

bool ExportaApunteRemesa(const ApunteEnCurso &a)
{
    if (a.Canal.trimmed() == QStringLiteral("99"))
        return false;
    return encola(RsEXPORTXTTABLAREMESAS, LineaRemesa(a), ajustes::NumeroInicial(a.Documento),
                  ajustes::NumeroInicial(a.Linea), a.Canal);
}

bool ExportaApunteRemesa()
{
    return ExportaApunteRemesa(apunteEnCurso());
}

bool ExportaLineaIVA(DatosLineaIVA &d)
{
    // Built before the series is tested, so the caller gets NumeroFactura and NombreCliente
    // rewritten even when nothing is queued for "99". The document code below is taken from the
    // rewritten number.
    const QString texto = LineaIVA(d);
    if (d.Canal.trimmed() == QStringLiteral("99"))
        return false;
    return encola(RsEXPORTXTTABLAIVA, texto, ajustes::NumeroInicial(d.NumeroFactura), std::nullopt, d.Canal);
}

// An account belongs to no document or series, so the row holds only its text and the "99" rule
// does not apply.
bool ExportaCuentaPlan(const CuentaEnCurso &c)
{
    return encola(RsEXPORTXTTABLAPLAN, LineaPlan(c), std::nullopt, std::nullopt, std::nullopt);
}

} // namespace torvex::data
