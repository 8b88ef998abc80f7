/*
 * Checks the comma-separated lines that journal entries, remittances, VAT data and accounts turn
 * into for export, and the queueing of those lines. The first tests build a record by hand, pass
 * it to the line functions and compare the text, then count commas to pin the field layout. The
 * last test goes through the fixture, calls the Exporta functions and reads back the three pending
 * recordsets, where a refused series must have left no row.
 */
#include "Contabilidad.h"

#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/LineasExportacion.h"

#include <QLocale>

using namespace torvex;
using namespace torvex::data;

namespace {

// Documento and DocumentoRemesa start out equal; a case where they differ has to overwrite one
// afterwards.
ApunteEnCurso apunte(const char *cuenta, const char *fecha, const char *documento, const char *concepto, double debe,
                     double haber)
{
    ApunteEnCurso a;
    a.Cuenta = QString::fromUtf8(cuenta);
    a.Fecha = QString::fromUtf8(fecha);
    a.Documento = QString::fromUtf8(documento);
    a.DocumentoRemesa = QString::fromUtf8(documento);
    a.Concepto = QString::fromUtf8(concepto);
    a.Debe = debe;
    a.Haber = haber;
    a.Linea = QStringLiteral("00002");
    a.Canal = QStringLiteral("00");
    return a;
}

TEST(LineasExportacion, JournalAndRemittanceLinesKeepTheirFieldCount)
{
    struct Caso {
        ApunteEnCurso a;
        const char *diario;
        const char *remesa;
    };
    // The journal pads or cuts the document to six characters, so 45 gives 000045 and 1234567
    // gives 234567. The remittance only cuts: 45 stays 45. A debit goes into the remittance as
    // N/REMESA, while a credit keeps its concept. An empty expected text means that no line is
    // made.
    const Caso casos[] = {
        {apunte("4300000000", "05/03/2024", "0000000123", "Ntra. fac. núm. 0000000123", 121, 0),
         "4300000000,1,05/03/24,000123,000123,00,Ntra. fac. núm. 0000000123,,D,121.00,,,",
         "4300000000,1,05/03/24,000123,000123,,N/REMESA,,D,121.00"},
        {apunte("4300000000", "28/02/2024", "0000000045", "Descuento Remesas Nº 0000000045", 0, 242.5),
         "4300000000,1,28/02/24,000045,000045,00,Descuento Remesas Nº 0000000045,,H,242.50,,,",
         "4300000000,1,28/02/24,000045,000045,,Descuento Remesas Nº 0000000045,,H,242.50"},
        // Commas and line breaks of a concept never split a field.
        {apunte("5720000000", "01/12/2025", "45", "Cobro, recibo\n7", 0.5, 0),
         "5720000000,1,01/12/25,000045,000045,00,Cobro  recibo 7,,D,.50,,,", "5720000000,1,01/12/25,45,45,,N/REMESA,,D,.50"},
        // A negative amount keeps its sign in the journal; a remittance has no line for it.
        {apunte("4300000000", "1-2-2024", "12", "Abono", -12.5, 0), "4300000000,1,01/02/24,000012,000012,00,Abono,,D,-12.50,,,",
         ""},
        // Both sides: the credit is the one exported.
        {apunte("4300000000", "05/03/2024", "7", "Mixto", 3, 4), "4300000000,1,05/03/24,000007,000007,00,Mixto,,H,4.00,,,",
         "4300000000,1,05/03/24,7,7,,Mixto,,H,4.00"},
        {apunte("4300000000", "05/03/2024", "7", "Nada", 0, 0), "", ""},
        // A date that is not one goes as it is, without its commas.
        {apunte("4300000000", "hoy, sin fecha", "1234567", "x", 1234567.891, 0),
         "4300000000,1,hoy  sin fecha,234567,234567,00,x,,D,1234567.89,,,", "4300000000,1,hoy  sin fecha,234567,234567,,N/REMESA,,D,1234567.89"},
        // A receipt of invoice 01/5 in an entry of another series: its own
        // series beside its document in both files.
        {[] {
             // The journal repeats Documento in both document fields, 000005 twice; the remittance
             // puts DocumentoRemesa first, cut to 000009, then Documento as 5. SerieDelDocumento
             // loses its blank, replaces the Canal 00 in the journal and fills a field the
             // remittance otherwise leaves empty.
             ApunteEnCurso r = apunte("4300000002", "28/02/2024", "5", "N/GIRO VTO. 31/03/24", 0, 30.25);
             r.DocumentoRemesa = QStringLiteral("0000000009");
             r.SerieDelDocumento = QStringLiteral("01 ");
             return r;
         }(),
         "4300000002,1,28/02/24,000005,000005,01,N/GIRO VTO. 31/03/24,,H,30.25,,,",
         "4300000002,1,28/02/24,000009,5,01,N/GIRO VTO. 31/03/24,,H,30.25"},
    };
    for (const Caso &c : casos) {
        const QString diario = LineaDiario(c.a);
        EXPECT_EQ(diario, QString::fromUtf8(c.diario));
        if (!diario.isEmpty()) {
            // Twelve commas make thirteen fields. As the texts should already be equal, this also
            // guards the expected literal against a miscounted comma.
            EXPECT_EQ(diario.count(','), 12) << c.diario;
        }
        const QString remesa = LineaRemesa(c.a);
        EXPECT_EQ(remesa, QString::fromUtf8(c.remesa));
        if (!remesa.isEmpty()) {
            EXPECT_EQ(remesa.count(','), 9) << c.remesa;
        }
    }
}

TEST(LineasExportacion, DatesAndAmountsDoNotFollowTheLocale)
{
    // A default-constructed QLocale copies the current default, so the German one set next can be
    // undone at the end.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    sesion().DecimalDelSistema = ",";
    sesion().MilesDelSistema = ".";
    struct {
        // Dots, slashes and dashes are accepted, and day and month get two digits. An impossible
        // day such as 32, or an empty text, comes back unchanged.
        const char *fecha, *esperada;
    } fechas[] = {{"05/03/2024", "05/03/24"}, {"5.3.2024", "05/03/24"}, {"31-12-1999", "31/12/99"}, {"05/03/24", "05/03/24"},
                  {"32/01/2024", "32/01/2024"}, {"", ""}};
    for (const auto &f : fechas)
        EXPECT_EQ(FechaExportacion(QString::fromLatin1(f.fecha)), QString::fromLatin1(f.esperada)) << f.fecha;
    // Two decimals, a point and no zero before it. The double nearest 1.005 lies slightly below
    // it, so plain rounding of the binary value would give 1.00 rather than 1.01; -0.001 must lose
    // its sign along with its digits.
    struct {
        double importe;
        const char *texto;
    } importes[] = {{121, "121.00"}, {0.5, ".50"},       {-0.5, "-.50"}, {0, ".00"},
                    {-0.001, ".00"}, {1.005, "1.01"},     {1234567.891, "1234567.89"}};
    for (const auto &i : importes)
        EXPECT_EQ(ImporteExportacion(i.importe), QString::fromLatin1(i.texto)) << i.importe;
    EXPECT_EQ(NumeroExportacion(16.5), "16.5");
    EXPECT_EQ(NumeroExportacion(100), "100");
    QLocale::setDefault(antes);
}

TEST(LineasExportacion, VatBookAndAccountLines)
{
    DatosLineaIVA d;
    d.CuentaCliente = "4300000000";
    d.Canal = "00";
    d.NumeroFactura = "123";
    d.FechaFactura = "05/03/24";
    // Class 7 yields ORDINA just as 1 does, so the unused second and third slots still carry a
    // name in the line.
    for (int i = 0; i < 3; ++i)
        d.ClaseIva[i] = ClaseIvaExportacion(i == 0 ? 1 : 7);
    d.BaseIva[0] = 100;
    d.PorcentajeIva[0] = 16;
    d.CuotaIva[0] = 16;
    d.TotalFactura = 116;
    d.NombreCliente = "PEREZ, LUIS";
    d.NifCliente = "12345678Z";
    // The argument is changed in place: the number is padded to six characters and the comma is
    // dropped from the name, not replaced by a blank as in a journal concept.
    const QString iva = LineaIVA(d);
    EXPECT_EQ(iva, "E,4300000000,00,000123,,05/03/24,0,ORDINA,100,16,16,0,0,S,ORDINA,0,0,0,0,0,S,ORDINA,0,0,0,0,0,S,,0,0,0,"
                   "0,0,,,0,0,0,0,0,,116,PEREZ LUIS,12345678Z");
    EXPECT_EQ(d.NumeroFactura, "000123") << "the caller's values are rewritten";
    EXPECT_EQ(d.NombreCliente, "PEREZ LUIS");

    // Every comma of a name goes, a rate with decimals has a point, a long number stays whole.
    d.NombreCliente = "RUIZ, ANA, S.L.";
    d.NumeroFactura = "1234567";
    d.PorcentajeIva[1] = 7.5;
    d.ClaseIva[1] = ClaseIvaExportacion(2);
    d.ClaseIva[2] = ClaseIvaExportacion(3);
    const QString otra = LineaIVA(d);
    // Forty-five fields. A rate slot takes seven of them from field 7 on, so the second class
    // stands at 14 with its rate at 16, and the third class at 21.
    EXPECT_EQ(otra.count(','), 44);
    const QStringList campos = otra.split(',');
    EXPECT_EQ(campos[3], "1234567");
    EXPECT_EQ(campos[14], "REDUCI");
    EXPECT_EQ(campos[16], "7.5");
    EXPECT_EQ(campos[21], "SUPERR");
    EXPECT_EQ(campos[43], "RUIZ ANA S.L.");

    CuentaEnCurso c;
    c.NumCuenta = "4300000000";
    c.Titulo = "PEREZ  LUIS";
    c.NIF = "12345678Z";
    c.Domicilio = "C/ MAYOR 1";
    c.Localidad = "SORIA";
    c.CP = "42001";
    // Thirteen leading fields plus 32 zeros give 45, hence the 44 commas below. The double blank
    // of the title is kept.
    EXPECT_EQ(LineaPlan(c), "4300000000,PEREZ  LUIS,4300,0,0,5,A,12345678Z,C/ MAYOR 1,SORIA,,,42001" + QString(",0").repeated(32));
    c.Localidad = "VILLA, LA";
    EXPECT_EQ(LineaPlan(c).count(','), 44);
}

class ExportaTest : public prueba::ContabilidadTest {
protected:
    // Flattens the first four columns of a queue. A null in the two middle columns becomes a dash,
    // so it can be told from an empty text.
    static QStringList pendientes(const dao::RecordsetRef &rs)
    {
        QStringList filas;
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext())
            filas << QStringLiteral("%1|%2|%3|%4")
                         .arg(rs->value(0).toString(), rs->value(1).isNull() ? "-" : rs->value(1).toString(),
                              rs->value(2).isNull() ? "-" : rs->value(2).toString(), rs->value(3).toString());
        return filas;
    }
};

TEST_F(ExportaTest, WritersQueueTheirLinesExceptForTheSeries99)
{
    auto a = apunte("4300000000", "05/03/2024", "0000000123", "Fac", 121, 0);
    EXPECT_TRUE(ExportaApunte(a));
    a.Canal = "99";
    EXPECT_FALSE(ExportaApunte(a));
    EXPECT_FALSE(ExportaApunteRemesa(a));
    a.Canal = "99 ";
    EXPECT_TRUE(ExportaApunte(a)) << "the journal compares the series as it is";
    EXPECT_FALSE(ExportaApunteRemesa(a)) << "the remittance compares it trimmed";
    a.Canal = "AB";
    a.Debe = 0;
    EXPECT_TRUE(ExportaApunte(a)) << "no amount: still a record, with no text";
    EXPECT_TRUE(ExportaApunteRemesa(a));

    DatosLineaIVA d;
    d.Canal = "99 ";
    d.NumeroFactura = "12";
    EXPECT_FALSE(ExportaLineaIVA(d));
    d.Canal = "00";
    EXPECT_TRUE(ExportaLineaIVA(d));

    EXPECT_EQ(pendientes(RsEXPORTXTTABLADIARIO),
              (QStringList{"4300000000,1,05/03/24,000123,000123,00,Fac,,D,121.00,,,|123|2|00",
                           "4300000000,1,05/03/24,000123,000123,99,Fac,,D,121.00,,,|123|2|99", "|123|2|AB"}));
    EXPECT_EQ(pendientes(RsEXPORTXTTABLAREMESAS), QStringList{"|123|2|AB"});
    ASSERT_EQ(pendientes(RsEXPORTXTTABLAIVA).size(), 1);
    // The queue keeps the invoice number as 12 without padding, and a VAT row has no line number,
    // hence the dash.
    EXPECT_TRUE(pendientes(RsEXPORTXTTABLAIVA)[0].endsWith("|12|-|00"));
}

} // namespace
