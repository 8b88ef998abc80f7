// Line amounts, the VAT summary and the document totals.

#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/ImporteLinea.h"
#include "documents/motor/TiposImpuesto.h"
#include "documents/motor/TotalesDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets GoogleTest print a QString as readable text when a check fails. It is found through the
// argument's type, so it has to stay in the global namespace, where QString is, and not move into
// the unnamed one below.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;

namespace {

// Puts the shared session into a known state: decimal comma, thousands point and a base currency.
// It is built before the document in each test that uses it, since texts such as "0,5" are read
// with these separators and the currency decides the rounding. Nothing is restored afterwards, so
// a test must not count on what another left.
struct Entorno {
    explicit Entorno(const char *moneda = "Euros")
    {
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
        session::estado().MonedaBase = QString::fromUtf8(moneda);
    }
};

// Cells given as texts; nullptr leaves the cell empty.
struct Celdas {
    // The cases fill these by position, so a field inserted in the middle would shift the values
    // of all of them without a compile error.
    const char *cantidad, *precio, *dto, *dto2, *tasa, *iva, *recargo, *irpf, *comision;
};

// Writes the typed cells of a line, ready for CalculaImporteLinea or CalculaTodas. The amount and
// the VAT type code are not touched, so tests that need a type set RegIva themselves afterwards.
void ponLinea(Documento &d, int fila, const Celdas &c)
{
    const std::pair<int, const char *> v[] = {{C::Cantidad, c.cantidad}, {C::Precio, c.precio}, {C::Descuento, c.dto},
                                              {C::Descuento2, c.dto2},   {C::TasaPuntoVerde, c.tasa}, {C::Iva, c.iva},
                                              {C::PorcenRecar, c.recargo}, {C::Irpf, c.irpf}, {C::Comision, c.comision}};
    for (const auto &[col, texto] : v)
        FijaTextoCelda(d, fila, col, texto ? QString::fromUtf8(texto) : QString());
}

// A line as the totals read it: amount, document-discount share, type code,
// rates and quotas.
struct LineaTotal {
    // The amount is a text because "0" and an empty cell mean different things to the totals: the
    // first counts as a line, the second is skipped.
    const char *importe;
    // The quotas are given ready-made, so the totals can be tested apart from the line
    // calculation, even with figures that a rate would not produce. By default there is no
    // green-dot charge and one unit.
    double cuotaDesc, tipo, iva, recargo, cuotaIva, cuotaRecargo, cuotaIrpf, tasa = 0, cantidad = 1;
};

// Fills the cells that the line calculation would have written, so that CalculaTotalesDocumento
// can be called directly after it.
void ponTotal(Documento &d, int fila, const LineaTotal &l)
{
    FijaTextoCelda(d, fila, C::Importe, QString::fromUtf8(l.importe));
    FijaTextoCelda(d, fila, C::CuotaDesc, TextoNumero(l.cuotaDesc));
    FijaTextoCelda(d, fila, C::RegIva, TextoNumero(l.tipo));
    FijaTextoCelda(d, fila, C::Iva, TextoNumero(l.iva));
    FijaTextoCelda(d, fila, C::PorcenRecar, TextoNumero(l.recargo));
    FijaTextoCelda(d, fila, C::CuotaIVA, TextoNumero(l.cuotaIva));
    FijaTextoCelda(d, fila, C::CuotaRecar, TextoNumero(l.cuotaRecargo));
    FijaTextoCelda(d, fila, C::CuotaIRPF, TextoNumero(l.cuotaIrpf));
    FijaTextoCelda(d, fila, C::TasaPuntoVerde, TextoNumero(l.tasa));
    FijaTextoCelda(d, fila, C::Cantidad, TextoNumero(l.cantidad));
}

} // namespace

// One line in, six results out: the amount as shown text and the quotas as numbers. The cases go
// from plain discounts to pesetas, where the amount and the discount share have no decimals.
TEST(ImporteLinea, ImportesCuotasYComisionDeUnaLinea)
{
    struct Caso {
        const char *nombre;
        const char *moneda;
        const char *mascara;
        Celdas celdas;
        const char *text1; // document discount box
        const char *importe;
        double cuotaDesc, cuotaIva, cuotaIrpf, cuotaRecargo, comision;
    };
    // First case: 2 x 10 = 20, less 10 % is 18, less 5 % of that is 17,10, so the discounts are
    // chained and not added. In the second, the charge 0,5 x 2 = 1 is added after them, giving
    // 18,10 and a VAT of 3.801. In the case with everything, the amount is 100 + 2 = 102, the
    // document's 5 % is taken on 100, the quotas on 102 - 5 = 97, and the commission of 10 % on
    // 95, without the charge. A commission of exactly 100 gives 0, while 99,99 is applied as a
    // percentage.
    const Caso casos[] = {
        {"dos descuentos", "Euros", "#,##0.00", {"2", "10", "10", "5", nullptr, "21", nullptr, nullptr, nullptr},
         "", "17,10", 0, 3.591, 0, 0, 0},
        {"la tasa se suma una vez y no se descuenta", "Euros", "#,##0.00",
         {"2", "10", "10", "5", "0,5", "21", nullptr, nullptr, nullptr}, "", "18,10", 0, 3.801, 0, 0, 0},
        {"sin segundo descuento", "Euros", "#,##0.00", {"2", "10", "10", nullptr, nullptr, "21", nullptr, nullptr, nullptr},
         "0", "18,00", 0, 3.78, 0, 0, 0},
        {"segundo descuento que no es numero", "Euros", "#,##0.00", {"2", "10", "10", "x", nullptr, "21", nullptr, nullptr, nullptr},
         "0", "18,00", 0, 3.78, 0, 0, 0},
        {"descuento del documento, recargo, retencion y comision", "Euros", "#,##0.00",
         {"2", "50", nullptr, nullptr, "1", "26,2", "5,2", "15", "10"}, "5", "102,00", 5, 25.414, 14.55, 5.044, 9.5},
        {"comision por tramos", "Euros", "#,##0.00", {"1", "100", nullptr, nullptr, nullptr, "21", nullptr, nullptr, "100"},
         "", "100,00", 0, 21, 0, 0, 0},
        {"comision casi cien", "Euros", "#,##0.00", {"1", "100", nullptr, nullptr, nullptr, "21", nullptr, nullptr, "99,99"},
         "", "100,00", 0, 21, 0, 0, 99.99},
        {"sin cantidad", "Euros", "#,##0.00", {nullptr, "10", nullptr, nullptr, "0,5", "21", nullptr, nullptr, nullptr},
         "", "0,00", 0, 0, 0, 0, 0},
        {"sin precio solo la tasa", "Euros", "#,##0.00", {"2", nullptr, nullptr, nullptr, "0,5", "21", nullptr, nullptr, nullptr},
         "", "1,00", 0, 0.21, 0, 0, 0},
        {"negativa", "Euros", "#,##0.00", {"-3", "10", "10", nullptr, nullptr, "21", nullptr, nullptr, nullptr},
         "", "-27,00", 0, -5.67, 0, 0, 0},
        {"tres decimales de importe", "Euros", "#,##0.000", {"3", "0,3333", nullptr, nullptr, nullptr, "21", nullptr, nullptr, nullptr},
         "", "1,000", 0, 0.21, 0, 0, 0},
        {"pesetas", "Pesetas", "#,##0", {"3", "1000,4", nullptr, nullptr, nullptr, "20", "4", "15", nullptr}, "2", "3.001",
         60, 588.2, 441.15, 117.64, 0},
        {"pesetas sin importe", "Pesetas", "#,##0", {"0", "1000", nullptr, nullptr, nullptr, "16", nullptr, nullptr, nullptr},
         "", "0", 0, 0, 0, 0, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // A new session state for each case, because the currency changes between them.
        Entorno entorno(k.moneda);
        DocumentoEnMemoria m;
        Documento d(m);
        // The mask sets the decimals of the amount: 3 x 0,3333 = 0,9999 becomes "1,000" under a
        // mask of three.
        d.mascaras.MascaraImportes = QString::fromUtf8(k.mascara);
        // CalculaImporteLinea takes the document discount from this box, so the box is filled
        // before the call.
        FijaCaja(d, "Text1", QString::fromUtf8(k.text1));
        ponLinea(d, 3, k.celdas);
        CalculaImporteLinea(d, 3);
        EXPECT_EQ(TextoCelda(d, 3, C::Importe), QString::fromUtf8(k.importe));
        // Quotas are compared with a tolerance, as they are doubles that come from multiplying
        // percentages and do not always hit the decimal figure exactly.
        EXPECT_NEAR(NumeroCelda(d, 3, C::CuotaDesc), k.cuotaDesc, 1e-9);
        EXPECT_NEAR(NumeroCelda(d, 3, C::CuotaIVA), k.cuotaIva, 1e-9);
        EXPECT_NEAR(NumeroCelda(d, 3, C::CuotaIRPF), k.cuotaIrpf, 1e-9);
        EXPECT_NEAR(NumeroCelda(d, 3, C::CuotaRecar), k.cuotaRecargo, 1e-9);
        EXPECT_NEAR(NumeroCelda(d, 3, C::ImporteComision), k.comision, 1e-9);
        // An empty discount box is not just read as zero, the calculation writes the "0" into it.
        if (QString(k.text1).isEmpty()) {
            EXPECT_EQ(TextoCaja(d, "Text1"), "0");
        }
        EXPECT_EQ(TextoCelda(d, 2, C::Importe), "") << "other rows are left alone";
    }
}

TEST(ImporteLinea, EnPesetasLasCuotasLlevanCincoDecimalesYElDescuentoEsEntero)
{
    Entorno entorno("Pesetas");
    DocumentoEnMemoria m;
    Documento d(m);
    FijaCaja(d, "Text1", "3");
    // 3 % of 1001 is 30,03, which goes into the cell as 30. The quotas are then taken on 971: 4 %
    // is 38,84 and 15 % is 145,65.
    ponLinea(d, 1, {"1", "1001", nullptr, nullptr, nullptr, "16", "4", "15", nullptr});
    CalculaImporteLinea(d, 1);
    // This test compares texts and not numbers, since the decimals shown in each cell are the very
    // thing under test.
    EXPECT_EQ(TextoCelda(d, 1, C::Importe), "1.001");
    EXPECT_EQ(TextoCelda(d, 1, C::CuotaDesc), "30") << "30,03 shown in whole pesetas";
    EXPECT_EQ(TextoCelda(d, 1, C::CuotaRecar), "38,84000") << "on 1001 - 30";
    EXPECT_EQ(TextoCelda(d, 1, C::CuotaIRPF), "145,65000");
    // 971 x 16 % = 155,36, without the filling zeros that the surcharge and withholding cells
    // carry.
    EXPECT_EQ(TextoCelda(d, 1, C::CuotaIVA), "155,36");
}

// The VAT column of a line that keeps VAT and surcharge together shows the
// VAT alone and keeps what is typed with the surcharge; with no surcharge,
// or a text that is no number, both ways leave the text as it is.
TEST(TiposLinea, ElIvaSeMuestraSinSuRecargoYSeGuardaConEl)
{
    sesion().DecimalDelSistema = QStringLiteral(",");
    // Stored text, surcharge and shown text. 26,20 with a surcharge of 5,20 shows 21,00, and
    // typing 21,00 stores 26,20 again. An empty rate stays empty even with a surcharge, and does
    // not turn into a negative figure.
    const struct {
        const char *guardado, *recargo, *mostrado;
    } casos[] = {{"26,20", "5,20", "21,00"}, {"4,50", "0,5", "4,00"}, {"21,00", "", "21,00"},
                 {"21,00", "0,00", "21,00"}, {"", "5,20", ""},           {"abc", "5,20", "abc"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.guardado) + " / " + c.recargo);
        // The two functions are checked as opposites: what the first shows must give back the
        // stored text through the second, down to the decimals.
        EXPECT_EQ(IvaSinRecargo(QString::fromLatin1(c.guardado), QString::fromLatin1(c.recargo)), c.mostrado);
        EXPECT_EQ(IvaConRecargo(QString::fromLatin1(c.mostrado), QString::fromLatin1(c.recargo)),
                  QString::fromLatin1(c.guardado));
    }
}

TEST(TotalesDocumento, ResumenDeIvaPorClases)
{
    Entorno entorno;
    DocumentoEnMemoria m;
    Documento d(m);
    FijaCaja(d, "Text1", "0");
    // Types 1, 2 and 1: class 1 holds both lines of type 1; the rates are the last line's.
    ponTotal(d, 1, {"100,00", 0, 1, 21, 0, 21, 0, 0});
    // A second type between the two lines of type 1, so that grouping has to work by type and not
    // by neighbouring lines.
    ponTotal(d, 2, {"50,00", 0, 2, 10, 0, 5, 0, 0});
    // The rate 24 and the quota 48 include the surcharge, 4 and 8. The summary must separate them
    // into 20 and 40.
    ponTotal(d, 3, {"200,00", 0, 1, 24, 4, 48, 8, 30});
    ponTotal(d, 5, {"0", 0, 3, 4, 0, 0, 0, 0}); // an amount of "0" counts
    // Row 4 has a type and a quota but no amount. If it were counted, its 99 would show up in
    // class 2 and in the VAT total.
    FijaTextoCelda(d, 4, C::RegIva, "2");                  // no amount: skipped entirely
    FijaTextoCelda(d, 4, C::CuotaIVA, "99");
    CalculaTotalesDocumento(d);

    // First class: 106 is the type, 88 the base, 89 and 90 the VAT rate and quota, 103 and 102 the
    // surcharge rate and quota, 99 the withholding. The second and third classes have labels of
    // their own.
    EXPECT_EQ(TextoCaja(d, "cLabel106"), "1");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel88")), 300);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel89")), 20) << "24 less the surcharge 4, of the later line";
    // 21 from row 1 and 48 - 8 = 40 from row 3.
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel90")), 21 + 40);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel103")), 4);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel102")), 8);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel99")), 30);
    EXPECT_EQ(TextoCaja(d, "cLabel107"), "2");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel91")), 50);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel93")), 5);
    // The third class exists because of the line with amount "0": a line with no money still opens
    // its class.
    EXPECT_EQ(TextoCaja(d, "cLabel108"), "3");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel94")), 0);
    // 100 + 50 + 200 + 0; row 4 does not take part.
    EXPECT_EQ(TextoCaja(d, "cText64"), "350,00");
    EXPECT_EQ(Numero(TextoCaja(d, "cText1")), 21 + 40 + 5) << "the VAT alone: the surcharge 8 is its class's";
    EXPECT_EQ(TextoCaja(d, "cText66"), "30,00");
    EXPECT_EQ(TextoCaja(d, "cText65"), "") << "no document discount";
}

TEST(TotalesDocumento, UnCuartoTipoDeIvaNoSePierde)
{
    Entorno entorno;
    DocumentoEnMemoria m;
    Documento d(m);
    // Four types on four lines, one more than the summary has labels for. The quotas differ, so a
    // lost class would show in the VAT total.
    ponTotal(d, 1, {"100,00", 0, 1, 21, 0, 21, 0, 0});
    ponTotal(d, 2, {"100,00", 0, 2, 10, 0, 10, 0, 0});
    ponTotal(d, 3, {"100,00", 0, 3, 4, 0, 4, 0, 0});
    ponTotal(d, 4, {"100,00", 0, 4, 5, 0, 5, 0, 0});
    CalculaTotalesDocumento(d);
    // Checked with ASSERT because the next line reads the fourth element.
    ASSERT_EQ(d.ClasesIva.size(), 4u);
    EXPECT_EQ(d.ClasesIva[3].tipo, 4);
    // 21 + 10 + 4 + 5. The totals are added over the list of classes and not over the labels on
    // the panel.
    EXPECT_EQ(Numero(TextoCaja(d, "cText1")), 40) << "the fourth class's quota is in the VAT total";
    EXPECT_EQ(Numero(TextoCaja(d, "cText64")), 400);
    EXPECT_EQ(TextoCaja(d, "cLabel108"), "3") << "the summary shows the first three";

    // Classes come back from the lines each time: once the lines of types 1
    // to 3 are gone, type 4 takes the first class.
    for (int fila = 1; fila <= 3; ++fila)
        FijaTextoCelda(d, fila, C::Importe, QString());
    // Just the amounts were emptied; types and quotas are still in rows 1 to 3, and the missing
    // amount is enough to leave them out.
    CalculaTotalesDocumento(d);
    EXPECT_EQ(TextoCaja(d, "cLabel106"), "4");
    // The labels of classes that no longer exist must be emptied, or the old type 2 would stay on
    // the panel.
    EXPECT_EQ(TextoCaja(d, "cLabel107"), "");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel88")), 100);
}

// A rate whose type code was left blank gives its lines the code 0: each
// rate is then a class of its own, so that the summary, the entry and the
// VAT return take every base at its own rate.
TEST(TotalesDocumento, SinTipoDeIvaCadaTasaEsUnaClase)
{
    Entorno entorno;
    DocumentoEnMemoria m;
    Documento d(m);
    FijaCaja(d, "Text1", "0");
    // With code 0 the rate tells the classes apart: rows 1 and 3, both at 10 %, join as 187 + 12 =
    // 199, and row 2 at 21 % stays alone. With a real code it is different: in the test by classes
    // above, type 1 joins lines at 21 and 24.
    ponTotal(d, 1, {"187,00", 0, 0, 10, 0, 18.7, 0, 0});
    ponTotal(d, 2, {"235,22", 0, 0, 21, 0, 49.3962, 0, 0});
    ponTotal(d, 3, {"12,00", 0, 0, 10, 0, 1.2, 0, 0});
    CalculaTotalesDocumento(d);
    ASSERT_EQ(d.ClasesIva.size(), 2u);
    EXPECT_EQ(TextoCaja(d, "cLabel106"), "0");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel88")), 199);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel89")), 10);
    // 18,7 + 1,2 = 19,9, the sum of the two quotas.
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel90")), 19.9);
    EXPECT_EQ(TextoCaja(d, "cLabel107"), "0");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel91")), 235.22);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel92")), 21);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel93")), 49.4) << "235,22 × 21 % = 49,3962";
    // The total adds the rounded class quotas: 19,9 + 49,4.
    EXPECT_EQ(Numero(TextoCaja(d, "cText1")), 69.3);
}

TEST(TotalesDocumento, DescuentoDelDocumentoYModoPesetas)
{
    struct Caso {
        const char *nombre;
        const char *moneda;
        const char *dto;
        const char *descuento; // cText65
        const char *iva;       // cText1
    };
    // The base of the discount is 100 less the charge 0,5 x 4, plus 50: 148, and 10 % of it is
    // 14,8, or 15 in pesetas. The VAT is 21,04 + 5 = 26,04, or 26 in pesetas; it is added from the
    // cells as they stand, so the discount does not lower it here.
    const Caso casos[] = {
        {"la tasa no se descuenta", "Euros", "10", "14,8", "26,04"},
        {"descuento que redondea a cero", "Euros", "0,004", "", "26,04"},
        {"pesetas: descuento entero, IVA de las lineas", "Pesetas", "10", "15", "26"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Entorno entorno(k.moneda);
        DocumentoEnMemoria m;
        Documento d(m);
        // In the second case 0,004 % of 148 would be 0,00592, a whole cent once rounded, yet the
        // box is expected empty: it is the percentage that comes to 0,00.
        FijaCaja(d, "Text1", k.dto);
        ponTotal(d, 1, {"100,00", 0, 1, 21, 0, 21.04, 0, 0, 0.5, 4});
        ponTotal(d, 2, {"50,00", 0, 2, 10, 0, 5, 0, 0});
        ponTotal(d, 3, {"50,00", 0, 5, 10, 0, 3.26, 0, 0});
        // Two lines with amount "0" and new types. With types 1 and 2 they make four classes, more
        // than the labels, and they must change neither the discount nor the VAT.
        ponTotal(d, 4, {"0", 0, 6, 0, 0, 0, 0, 0});
        ponTotal(d, 5, {"0", 0, 7, 0, 0, 0, 0, 0});
        // Emptying the amount takes row 3 out after it was filled, so neither its 50 nor its 3,26
        // may appear in the results.
        FijaTextoCelda(d, 3, C::Importe, QString());
        CalculaTotalesDocumento(d);
        EXPECT_EQ(TextoCaja(d, "cText65"), k.descuento);
        EXPECT_EQ(TextoCaja(d, "cText1"), k.iva);
    }
}

TEST(TotalesDocumento, BaseDeClaseSinLaParteDelDescuentoYTotalConGastos)
{
    Entorno entorno;
    DocumentoEnMemoria m;
    Documento d(m);
    d.mascaras.MascaraImportes = "#,##0.00";
    FijaCaja(d, "Text1", "10");
    // The percentage of expenses. It is applied to the sum already less the discount, and its
    // amount goes to CText124.
    FijaCaja(d, "CText123", "2");
    ponLinea(d, 1, {"1", "100", nullptr, nullptr, nullptr, "21", nullptr, "15", nullptr});
    ponLinea(d, 2, {"3", "33,33", nullptr, nullptr, nullptr, "10", nullptr, nullptr, nullptr});
    // Types are set after ponLinea, which does not write them, and before CalculaTodas, which
    // groups by them.
    FijaTextoCelda(d, 1, C::RegIva, "1");
    FijaTextoCelda(d, 2, C::RegIva, "2");
    CalculaTodas(d);
    EXPECT_EQ(TextoCaja(d, "Text1"), "10,00");
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel88")), 90) << "100 less its 10";
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel91")), 89.99) << "99,99 less 9,999";
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel90")), 18.9);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel93")), 9);
    EXPECT_EQ(Numero(TextoCaja(d, "cLabel99")), 13.5);
    EXPECT_EQ(TextoCaja(d, "cText64"), "199,99");
    // 10 and 9,999 make 19,999, rounded to 20 for the document as a whole.
    EXPECT_EQ(Numero(TextoCaja(d, "cText65")), 20);
    EXPECT_EQ(Numero(TextoCaja(d, "cText1")), 27.9);
    EXPECT_EQ(TextoCaja(d, "cText66"), "13,50");
    EXPECT_EQ(TextoCaja(d, "CText124"), "3,60") << "(199,99 - 20) x 2 %";
    // 179,99 + 27,90 - 13,50 + 3,60 = 197,99. It is compared as a number because the box has no
    // fixed decimals until FormateaValores runs.
    EXPECT_EQ(Numero(TextoCaja(d, "cText69")), 199.99 - 20 + 27.9 - 13.5 + 3.6);

    // A last step for presentation, run once the totals are in the boxes: amounts get two
    // decimals, rates lose needless ones and zeros become blank.
    FormateaValores(d);
    EXPECT_EQ(TextoCaja(d, "cText69"), "197,99");
    EXPECT_EQ(TextoCaja(d, "cLabel89"), "21");
    EXPECT_EQ(TextoCaja(d, "cLabel103"), "") << "a zero is blanked";
    EXPECT_EQ(TextoCaja(d, "cLabel108"), "") << "no third class";
    EXPECT_EQ(TextoCaja(d, "CText123"), "2,00");
    EXPECT_EQ(TextoCaja(d, "Text1"), "10,00") << "the discount box is not touched";
}

TEST(TotalesDocumento, CalculaTodasSoloRecalculaLineasConCantidadYPrecio)
{
    Entorno entorno;
    DocumentoEnMemoria m;
    Documento d(m);
    ponLinea(d, 1, {"2", "10", nullptr, nullptr, nullptr, "21", nullptr, nullptr, nullptr});
    // A quantity of 0,004 is not empty, but at two decimals it is 0, so the line is passed over.
    ponLinea(d, 2, {"0,004", "10", nullptr, nullptr, nullptr, "21", nullptr, nullptr, nullptr});
    FijaTextoCelda(d, 2, C::Importe, "5,00"); // kept: its quantity rounds to 0
    CalculaTodas(d);
    EXPECT_EQ(TextoCelda(d, 1, C::Importe), "20,00");
    EXPECT_EQ(TextoCelda(d, 2, C::Importe), "5,00");
    // 20,00 recalculated plus 5,00 kept: a line that is not recalculated still counts in the
    // totals with the amount it has.
    EXPECT_EQ(TextoCaja(d, "cText64"), "25,00");
    EXPECT_EQ(TextoCaja(d, "Text1"), "0,00") << "the discount box is rewritten with two decimals and its 0";
}

// Just the last step: sum - discount + VAT - withholding + expenses, without any lines.
// RecalculaTotalDocumento therefore has to work from the stored sums and the typed percentage.
TEST(TotalesDocumento, TotalDelDocumentoDesdeLasCajas)
{
    struct Caso {
        const char *nombre, *moneda;
        const char *suma, *descuento, *iva, *irpf, *gastos;
        const char *importeGastos, *total;
    };
    // Euros: 900 x 2 % = 18 and 900 + 189 + 18 = 1107. In pesetas expenses are whole and a half
    // goes to the even number: 900 x 1,5 % = 13,5 becomes 14, but 1000 x 1,25 % = 12,5 becomes 12.
    // The third case also writes the currency in lower case, which must still count as pesetas.
    const Caso casos[] = {
        {"euros", "Euros", "1.000,00", "100,00", "189,00", "0", "2", "18,00", "1107"},
        {"pesetas", "Pesetas", "1000", "100", "189", "0", "1,5", "14", "1103"},
        {"pesetas, media peseta al par", "pesetas", "1000", "0", "0", "0", "1,25", "12", "1012"},
        {"cajas vacias", "Euros", "", "", "", "", "", "0,00", "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Entorno entorno(k.moneda);
        DocumentoEnMemoria m;
        Documento d(m);
        // The sums the lines gave, as the record holds them and the panel
        // shows them; the expenses' rate as typed.
        using T = TotalesRegistro;
        // Each field of the record is paired with its text, so one loop sets the number and what
        // the panel shows for the four sums.
        const std::pair<Importe T::*, const char *> sumas[] = {
            {&T::suma, k.suma}, {&T::descuento, k.descuento}, {&T::iva, k.iva}, {&T::irpf, k.irpf}};
        for (const auto &[campo, valor] : sumas)
            MuestraTotal(d, campo, Importe::Redondea(Numero(valor)), valor);
        // The expenses go in as a typed box, not through MuestraTotal, because this percentage is
        // an input and not a calculated sum.
        FijaCaja(d, "CText123", k.gastos);
        RecalculaTotalDocumento(d);
        EXPECT_EQ(TextoCaja(d, "CText124"), k.importeGastos);
        EXPECT_EQ(TextoCaja(d, "cText69"), k.total);
    }
}

// CalculaTodas reads boxes and cells that it also writes, such as the discount box, so a second
// run could start from other data. The results have to be the same.
TEST(TotalesDocumento, CalculaTodasDosVecesDaLoMismo)
{
    Entorno entorno;
    DocumentoEnMemoria m;
    Documento d(m);
    d.mascaras.MascaraImportes = "#,##0.00";
    FijaCaja(d, "Text1", "7,5");
    FijaCaja(d, "CText123", "1");
    ponLinea(d, 1, {"3", "19,99", "5", nullptr, nullptr, "21", nullptr, nullptr, nullptr});
    // Price 0 and no amount yet: the line is not calculated, and its amount stays empty and does
    // not become 0,00.
    ponLinea(d, 2, {"1", "0", nullptr, nullptr, nullptr, "10", nullptr, nullptr, nullptr}); // a free item
    FijaTextoCelda(d, 1, C::RegIva, "1");
    CalculaTodas(d);
    QStringList primera;
    // Text1 is in the list because the first run turns "7,5" into "7,50" and the second run reads
    // that text.
    for (const char *c : {"Text1", "cText64", "cText65", "cText1", "CText124", "cText69", "cLabel88", "cLabel90"})
        primera << TextoCaja(d, c);
    EXPECT_EQ(TextoCaja(d, "Text1"), "7,50");
    EXPECT_EQ(TextoCelda(d, 2, C::Importe), "") << "a line without a price is left as it was";
    CalculaTodas(d);
    QStringList segunda;
    for (const char *c : {"Text1", "cText64", "cText65", "cText1", "CText124", "cText69", "cLabel88", "cLabel90"})
        segunda << TextoCaja(d, c);
    EXPECT_EQ(segunda, primera);

    // A document with no line filled in must go through the same calculation and end in zeros.
    DocumentoEnMemoria vacia(1);
    Documento sinLineas(vacia);
    CalculaTodas(sinLineas);
    EXPECT_EQ(TextoCaja(sinLineas, "cText64"), "0,00");
    // The total is not formatted yet, hence "0" beside the "0,00" of the sum.
    EXPECT_EQ(TextoCaja(sinLineas, "cText69"), "0");
}

// With a document discount the class bases add up to the lines less the
// discount, and base + VAT + surcharge - withholding to the total, to the
// cent, however the amounts fall.
TEST(TotalesDocumento, ConDescuentoLasBasesSumanElNetoAlCentimo)
{
    struct L {
        const char *cantidad, *precio, *iva, *recargo, *irpf, *tipo;
    };
    // First case: 30,15 less 3,02 is 27,13; rounding each line's 9,045 first would give 27,12 or
    // 27,15. In the second, each class has a base of 0,045 but the net is 0,13, so the first
    // prints 0,05 and the other two share 0,08. In the case with surcharge, 26,2 and 11,4 already
    // include the 5,2 and 1,4.
    const struct {
        const char *caso, *dto;
        std::vector<L> lineas;
        double base1, total; // first class's base and the total, as printed
    } casos[] = {
        {"tres de 10,05 al 10 %", "10", {{"1", "10,05", "21", nullptr, nullptr, "1"},
                                          {"1", "10,05", "21", nullptr, nullptr, "1"},
                                          {"1", "10,05", "21", nullptr, nullptr, "1"}}, 27.13, 32.83},
        {"dos clases de medio céntimo", "10", {{"1", "0,05", "21", nullptr, nullptr, "1"},
                                                {"1", "0,05", "10", nullptr, nullptr, "2"},
                                                {"1", "0,05", "4", nullptr, nullptr, "3"}}, 0.05, 0.14},
        {"siete líneas al 7,5 %", "7,5", {{"3", "19,99", "21", nullptr, nullptr, "1"},
                                          {"1", "0,35", "21", nullptr, nullptr, "1"},
                                          {"7", "1,15", "10", nullptr, nullptr, "2"},
                                          {"1", "33,33", "10", nullptr, nullptr, "2"},
                                          {"2", "0,07", "4", nullptr, nullptr, "3"},
                                          {"1", "5,55", "4", nullptr, nullptr, "3"},
                                          {"1", "1,01", "21", nullptr, nullptr, "1"}}, 56.73, 116.22},
        {"con recargo y retención", "12,5", {{"1", "10,05", "26,2", "5,2", "15", "4"},
                                              {"1", "10,05", "26,2", "5,2", "15", "4"},
                                              {"3", "3,33", "11,4", "1,4", "15", "5"}}, 17.59, 27.97},
        {"descuento del 33,33 %", "33,33", {{"1", "0,10", "21", nullptr, nullptr, "1"},
                                             {"1", "0,10", "21", nullptr, nullptr, "1"},
                                             {"1", "0,10", "10", nullptr, nullptr, "2"}}, 0.13, 0.24},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Entorno entorno;
        DocumentoEnMemoria m;
        Documento d(m);
        d.mascaras.MascaraImportes = "#,##0.00";
        FijaCaja(d, "Text1", c.dto);
        // The lines go into rows from 1 on, so the index is moved by one.
        for (size_t i = 0; i < c.lineas.size(); ++i) {
            const L &l = c.lineas[i];
            ponLinea(d, int(i) + 1, {l.cantidad, l.precio, nullptr, nullptr, nullptr, l.iva, l.recargo, l.irpf, nullptr});
            FijaTextoCelda(d, int(i) + 1, C::RegIva, l.tipo);
        }
        CalculaTodas(d);
        double bases = 0, cuotas = 0, recargos = 0;
        // Three classes are enough, as no case uses more than three types; a fourth would be
        // missing from these sums and the checks would fail.
        for (int k = 0; k < 3; ++k) {
            const RotulosClaseIva &r = RotulosClase(k);
            bases += Numero(TextoCaja(d, r.base));
            // What each class adds to its base: VAT plus surcharge less withholding, from the
            // rounded figures on the panel. The surcharge is also kept apart, as the VAT box
            // leaves it out.
            cuotas += Numero(TextoCaja(d, r.cuota)) + Numero(TextoCaja(d, r.recargo)) - Numero(TextoCaja(d, r.irpf));
            recargos += Numero(TextoCaja(d, r.recargo));
        }
        const double neto = Numero(TextoCaja(d, "cText64")) - Numero(TextoCaja(d, "cText65"));
        // Both sides are rounded to compare cents, since adding doubles such as 0,05 and 0,04 can
        // leave a tiny remainder.
        EXPECT_EQ(RedondeaImporte(bases), RedondeaImporte(neto));
        // This holds because no expenses are typed in these cases; with them the total would be
        // higher than bases plus quotas.
        EXPECT_EQ(RedondeaImporte(bases + cuotas), Numero(TextoCaja(d, "cText69")));
        // The I.V.A. box holds the VAT alone; the surcharge is the classes'.
        EXPECT_EQ(RedondeaImporte(Numero(TextoCaja(d, "cText1")) + recargos - Numero(TextoCaja(d, "cText66"))),
                  RedondeaImporte(cuotas));
        // The sums above could agree and still be wrong together, so the first base and the total
        // are also compared with fixed figures.
        EXPECT_EQ(Numero(TextoCaja(d, RotulosClase(0).base)), c.base1);
        EXPECT_EQ(Numero(TextoCaja(d, "cText69")), c.total);
    }
}
