// What a stored sales document leaves beside its own rows: the customer's
// prices, the representative's commission rows and the hand-over of an
// invoice to the receivables.

#include "documents/grabacion/GrabacionDePrueba.h"
#include "documents/stock/HuellaDocumento.h"
#include "data/ventas/Facturas.h"
#include "support/FilasGuardadas.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// Only the rows given: article and price (an empty article is a blank row).
void lineas(Grabacion &t, const std::vector<std::pair<const char *, const char *>> &filas)
{
    // Blanks rows 1 to Filas() - 1 in each column, so that none of the lines the fixture starts
    // with reaches the save; row 0 is left alone.
    for (int f = 1; f < t.d.vista->Filas(); ++f)
        for (int col = 0; col < C::NumeroColumnas; ++col)
            FijaTextoCelda(t.d, f, col, {});
    int f = 1;
    for (const auto &[articulo, precio] : filas) {
        // A blank pair writes nothing but still uses up its row: {"", ""}, {"X", "2"} leaves row 1
        // empty and puts X on row 2. The article code doubles as the description, which is why the
        // tests expect "X" in TariDesArticul.
        if (*articulo)
            t.linea(f, articulo, articulo, "1", precio, "21", "1", "0001");
        ++f;
    }
    CalculaTodas(t.d);
}

// Returns TariTar1 to TariTar5 of customer 0000000042 for the article, or an empty list when there
// is no row, so that a missing row differs from a row of zeros. A hit leaves RsTarifasCliente on
// that row, and the tests read TariDesArticul from there straight afterwards.
QVariantList preciosPropios(const char *articulo)
{
    data::RsTarifasCliente->setIndex("TariIndice");
    data::RsTarifasCliente->Seek("=", {"0000000042", articulo});
    if (data::RsTarifasCliente->noMatch())
        return {};
    QVariantList v;
    for (int i = 1; i <= 5; ++i)
        v << data::RsTarifasCliente->value(QString("TariTar%1").arg(i)).toDouble();
    return v;
}

} // namespace

// The price is kept only when TarifaPropiaCliente is 1 and the document is an invoice or a return.
// The letters B to E pick TariTar2 to TariTar5, while an empty letter, "b" and "F" land in
// TariTar1.
TEST(TarifasPropias, ElUltimoPrecioFacturadoEnLaColumnaDeSuLetra)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        double propia;
        const char *letra;
        std::vector<std::pair<const char *, const char *>> filas;
        QVariantList antes;   // the customer's row of "X" before, if any
        QVariantList despues; // after; empty: no row
    };
    // Columns other than the letter's keep what they held: 9, 12.5, 7, 6, 5 with letter B and
    // price 13 becomes 9, 13, 7, 6, 5. Without an earlier row they are 0. With X on rows 2 and 5,
    // at 2 and 2,75, the later row wins.
    const Caso casos[] = {
        {"cliente sin tarifa propia", "FACT", 0, "B", {{"X", "12,5"}}, {}, {}},
        {"primera factura con letra B", "FACT", 1, "B", {{"X", "12,5"}}, {}, {0.0, 12.5, 0.0, 0.0, 0.0}},
        {"segunda factura: solo su columna", "FACT", 1, "B", {{"X", "13"}}, {9.0, 12.5, 7.0, 6.0, 5.0},
         {9.0, 13.0, 7.0, 6.0, 5.0}},
        {"letra E", "FACT", 1, "E", {{"X", "4"}}, {}, {0.0, 0.0, 0.0, 0.0, 4.0}},
        {"letra vacia", "FACT", 1, "", {{"X", "3"}}, {}, {3.0, 0.0, 0.0, 0.0, 0.0}},
        {"letra minuscula", "FACT", 1, "b", {{"X", "3"}}, {}, {3.0, 0.0, 0.0, 0.0, 0.0}},
        {"letra F", "FACT", 1, "F", {{"X", "3"}}, {}, {3.0, 0.0, 0.0, 0.0, 0.0}},
        {"el mismo articulo dos veces: la ultima fila", "FACT", 1, "C", {{"", ""}, {"X", "2"}, {"Y", "1"}, {"", ""}, {"X", "2,75"}},
         {}, {0.0, 0.0, 2.75, 0.0, 0.0}},
        {"un precio que no es numero deja la columna", "FACT", 1, "A", {{"X", "n/d"}}, {8.0, 1.0, 1.0, 1.0, 1.0},
         {8.0, 1.0, 1.0, 1.0, 1.0}},
        {"una devolucion tambien", "DEVO", 1, "D", {{"X", "11"}}, {}, {0.0, 0.0, 0.0, 11.0, 0.0}},
        {"un presupuesto no", "PRES", 1, "B", {{"X", "11"}}, {}, {}},
        {"un pedido no", "PEDI", 1, "B", {{"X", "11"}}, {}, {}},
        {"un albaran no", "ALBA", 1, "B", {{"X", "11"}}, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t(k.tipo);
        lineas(t, k.filas);
        if (!k.antes.isEmpty()) {
            // The old row gets a description of its own, "antes", so that the check after the save
            // can tell that the line's "X" replaced it, even where the price was not a number and
            // the columns stayed.
            QVariantMap v{{"TariCodCliente", "0000000042"}, {"TariCodArticul", "X"}, {"TariDesArticul", "antes"}};
            for (int i = 0; i < 5; ++i)
                v[QString("TariTar%1").arg(i + 1)] = k.antes[i];
            fila(data::RsTarifasCliente, v);
        }
        t.d.TarifaPropiaCliente = k.propia;
        t.d.TarifaCliente = k.letra;
        ASSERT_TRUE(GrabarDocumento(t.d)) << t.guion.Mensajes().join("|").toStdString();
        EXPECT_EQ(preciosPropios("X"), k.despues);
        if (!k.despues.isEmpty()) {
            EXPECT_EQ(data::RsTarifasCliente->value("TariDesArticul").toString(), "X");
        }
        // A return counts here too, because ClaseVentasDe gives it the invoices' class.
        const bool guarda = k.propia == 1 && ClaseVentasDe(k.tipo)->tipo == "FACT";
        // Rows go by distinct article, not by line: the five-row case has X twice and Y once, so
        // 2. The one-line cases give 1, whether the row was added or already there.
        EXPECT_EQ(filas(data::BaseClientes, "TarifasCliente"),
                  guarda ? qint64(k.filas.size() > 2 ? 2 : 1) : (k.antes.isEmpty() ? 0 : 1));
    }
}

// A line that gives the customer's row what it already holds writes
// nothing: the row's version stays, so a card of the customer open on
// another workstation is not told its prices changed.
TEST(TarifasPropias, LoQueYaTieneNoSeReescribe)
{
    struct Caso {
        const char *nombre;
        const char *descripcion; // stored before
        const char *precio;      // the line's
        double tarifa;           // TariTar2 after
        qint64 versiones;        // how far the version moved
    };
    // The line's description is "X" in all three cases, so a stored "antes" is a difference by
    // itself and moves the version by 1 although the price is equal.
    const Caso casos[] = {
        {"mismo precio y descripcion", "X", "12,5", 12.5, 0},
        {"otro precio", "X", "13", 13.0, 1},
        {"otra descripcion", "antes", "12,5", 12.5, 1},
    };
    const auto version = [] {
        return data::BaseClientes
            ->Lookup("SELECT __tvx_ver FROM TarifasCliente WHERE TariCodCliente = '0000000042' AND TariCodArticul = 'X'")
            .toLongLong();
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t("FACT");
        lineas(t, {{"X", k.precio}});
        fila(data::RsTarifasCliente, {{"TariCodCliente", "0000000042"}, {"TariCodArticul", "X"},
                                      {"TariDesArticul", k.descripcion}, {"TariTar1", 9.0}, {"TariTar2", 12.5}});
        // Read after the row is seeded, so that the difference counts only what the save writes.
        const qint64 antes = version();
        t.d.TarifaPropiaCliente = 1;
        t.d.TarifaCliente = "B";
        ASSERT_TRUE(GrabarDocumento(t.d)) << t.guion.Mensajes().join("|").toStdString();
        // This call also puts RsTarifasCliente on X's row, which the description check below
        // relies on. The 9 in TariTar1 shows that letter B touches TariTar2 alone.
        EXPECT_EQ(preciosPropios("X"), (QVariantList{9.0, k.tarifa, 0.0, 0.0, 0.0}));
        EXPECT_EQ(data::RsTarifasCliente->value("TariDesArticul").toString(), "X");
        EXPECT_EQ(version() - antes, k.versiones);
        EXPECT_EQ(filas(data::BaseClientes, "TarifasCliente"), 1);
    }
}

TEST(Comisiones, UnaFilaPorLineaConComisionDelRepresentanteDelDocumento)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *porcentaje; // rate of line 1
        const char *coste;      // company's cost option
        bool fila;
        double comision, importe, costeUnidad;
    };
    // 5 % of the line's 4,50 is 0,225: the row keeps it to the cent, as it
    // is printed and paid.
    const Caso casos[] = {
        {"porcentaje 0", "FACT", "0", "01", false, 0, 0, 0},
        {"porcentaje vacio", "FACT", "", "01", false, 0, 0, 0},
        {"coste medio", "FACT", "5", "01", true, 5, 0.23, 0.3},
        {"ultima compra", "ALBA", "5", "02", true, 5, 0.23, 12.5},
        {"otra opcion de coste", "PEDI", "5", "03", true, 5, 0.23, 0},
        {"por tramos de objetivos", "FACT", "100", "01", true, 100, 0, 0.3},
        {"devolucion", "DEVO", "5", "01", true, 5, 0.23, 0.3},
        {"presupuesto", "PRES", "5", "01", true, 5, 0.23, 0.3},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t(k.tipo);
        // The article carries two different costs, so the stored one shows which option was
        // followed: "01" takes the average 0,3, "02" the last purchase 12,5, and "03" neither,
        // which gives 0.
        t.Articulo({{"ArtCodigo", "TORNILLO"}, {"MedioCoste", 0.3}, {"UltCompra", "12,5"}});
        session::estado().TipoPrecioCoste = k.coste;
        // A rate of 100 marks commission by target brackets: the row is still written with its
        // 100, but its amount is 0 and not the whole sale.
        FijaTextoCelda(t.d, 1, C::Comision, k.porcentaje);
        // Line 3's article is not in the articles: cost 0.
        FijaTextoCelda(t.d, 3, C::Comision, "2");
        CalculaTodas(t.d);
        ASSERT_TRUE(GrabarDocumento(t.d)) << t.guion.Mensajes().join("|").toStdString();
        dao::Recordset &c = *data::RsCOMISIONESTAB;
        c.setIndex("COMIREPINDICE");
        c.Seek("=", {1.0, "TORNILLO", 1.0, k.tipo, "00"});
        ASSERT_EQ(!c.noMatch(), k.fila);
        EXPECT_EQ(filas(data::BaseComisiones, "COMISIONESTAB"), k.fila ? 2 : 1);
        if (k.fila) {
            EXPECT_EQ(c.value("COMICOMISION").toDouble(), k.comision);
            EXPECT_NEAR(c.value("COMIIMPCOMISION").toDouble(), k.importe, 1e-9);
            EXPECT_EQ(c.value("COMIPRECIOCOSTE").toDouble(), k.costeUnidad);
            EXPECT_EQ(c.value("COMISIONESDOCUMENTO").toString(), k.tipo);
        }
        c.Seek("=", {1.0, "TUERCA", 3.0, k.tipo, "00"});
        ASSERT_FALSE(c.noMatch());
        EXPECT_EQ(c.value("COMIPRECIOCOSTE").toDouble(), 0) << "an article not in the articles costs 0";
    }
}

// One invoice goes through a save, a settlement, a refused save, a save after reopening and a save
// in another series. Each step works on the rows the one before it left, so their order matters.
TEST(Comisiones, GrabarOtraVezReescribeLasFilasSinLiquidar)
{
    Grabacion t("FACT");
    FijaTextoCelda(t.d, 1, C::Comision, "5");
    FijaTextoCelda(t.d, 3, C::Comision, "2");
    CalculaTodas(t.d);
    ASSERT_TRUE(GrabarDocumento(t.d));
    // Line 1's row was settled meanwhile.
    dao::Recordset &c = *data::RsCOMISIONESTAB;
    c.setIndex("COMIREPINDICE");
    c.Seek("=", {1.0, "TORNILLO", 1.0, "FACT", "00"});
    // Written straight to the table and not through the document, so the stored rows stop matching
    // the fingerprint the document holds.
    c.Edit();
    c.setValue("COMILIQUIDADO", "1");
    c.setValue("COMIFECHALIQUID", "30/06/2026");
    c.Update();

    // Saved again under another representative, line 3 without commission:
    // refused while the invoice shows the rows from before the settlement.
    FijaCaja(t.d, "cText7", "0202");
    FijaCaja(t.d, "cMaskedEdit1", "16/06/2026");
    FijaTextoCelda(t.d, 3, C::Comision, "0");
    CalculaTodas(t.d);
    t.guion.Responde(ui::vbOK);
    EXPECT_FALSE(GrabarDocumento(t.d));
    EXPECT_TRUE(t.guion.Ultima().texto.contains(documents::TextoDocumentoCambiado(1, "00")));
    // The row must still be settled: a refused save leaves the commission rows as they were.
    c.Seek("=", {1.0, "TORNILLO", 1.0, "FACT", "00"});
    EXPECT_EQ(c.value("COMILIQUIDADO").toString(), "1");
    // Opened again since.
    t.d.HuellaCargada = documents::HuellaGuardada("FACT", 1, "00");
    ASSERT_TRUE(GrabarDocumento(t.d));
    EXPECT_EQ(filas(data::BaseComisiones, "COMISIONESTAB"), 1) << "line 1's row, none added";
    c.Seek("=", {1.0, "TORNILLO", 1.0, "FACT", "00"});
    // Rewriting the row takes it back to unsettled: the mark goes from 1 to 0, the date from
    // 30/06/2026 to the document's 16/06/2026, and the representative becomes 0202.
    EXPECT_EQ(c.value("COMILIQUIDADO").toString(), "0");
    EXPECT_EQ(c.value("COMIFECHALIQUID").toString(), "16/06/2026");
    EXPECT_EQ(c.value("COMIREPRESENTANTE").toString(), "0202");
    c.Seek("=", {1.0, "TUERCA", 3.0, "FACT", "00"});
    EXPECT_TRUE(c.noMatch()) << "a line now without commission has no row";

    // Invoice 1 of another series keeps rows of its own.
    t.d.DocumentoCargado = 0;
    // With DocumentoCargado at 0 the save stores a new document, and series "AB" counts its
    // numbers from 1. Both invoices then share number, article, line and kind, and only the series
    // in the key tells their rows apart.
    FijaCaja(t.d, "cText74", "AB");
    ASSERT_TRUE(GrabarDocumento(t.d));
    EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000001");
    EXPECT_EQ(filas(data::BaseComisiones, "COMISIONESTAB"), 2);
    // Looked up again to show that invoice 1 of "AB" did not write over the row of invoice 1 of
    // "00".
    c.Seek("=", {1.0, "TORNILLO", 1.0, "FACT", "00"});
    EXPECT_EQ(c.value("COMIFECHALIQUID").toString(), "16/06/2026");
    c.Seek("=", {1.0, "TORNILLO", 1.0, "FACT", "AB"});
    ASSERT_FALSE(c.noMatch());
}

// Three lines of 1,15 under the document's 10 % off make a class of base
// 3,10: each row's sale is the line's share of it, 1,035 cut to 1,03 and
// the cent left to the first of the equal remainders.
TEST(Comisiones, LaVentaDeCadaFilaEsSuParteDeLaBaseDeSuClase)
{
    Grabacion t("FACT");
    lineas(t, {{"TORNILLO", "1,15"}, {"TUERCA", "1,15"}, {"ARANDELA", "1,15"}});
    // All three lines need a rate, since a line without one leaves no row whose sale could be
    // compared.
    for (int f = 1; f <= 3; ++f)
        FijaTextoCelda(t.d, f, C::Comision, "5");
    CalculaTodas(t.d);
    ASSERT_TRUE(GrabarDocumento(t.d)) << t.guion.Mensajes().join("|").toStdString();
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, "SELECT COMILINEA, COMIPRECIOVENTA FROM COMISIONESTAB ORDER BY "
                                                   "COMILINEA"),
              (QStringList{"1|1.04", "2|1.03", "3|1.03"}));
    // The shares have to add up to the stored base: 1,04 + 1,03 + 1,03 is 3,10, while three times
    // 1,03 would fall a cent short.
    EXPECT_EQ(FilasGuardadas(data::BaseFacturas, "SELECT FACTURABases1 FROM FacturaTabla"), QStringList{"3.1"});
}

// Two flags of the payment method decide: FORMINCLREMESAS at 1 hands receipts to the portfolio and
// FORMOPCPREPAGO at 1 makes a payment, and an invoice can do both. A return that hands over
// receipts makes no payment. An unknown method or a delivery note does neither.
TEST(Cartera, EntregaSegunLaFormaDePago)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        const char *forma;    // cText8
        const char *remesas;  // FORMINCLREMESAS of "0009"
        const char *prepago;  // FORMOPCPREPAGO of "0009"
        // Picks the payment step: "9999-CAJA" and " 9991-Caja 2", leading blank included, go to
        // cash, while "0003-Banco" and an empty choice go to the bank.
        const char *banco;    // Combo2
        QStringList pasos;
        double docuVa;        // invoice lines
    };
    // The text pins down the moment of the hand-over: one header stored and no lines yet. The
    // lines carry the receipt number in DocuVa, so the receipts have to come before them.
    const QString cartera = "GuardoCartera cabecera 1 lineas 0";
    const Caso casos[] = {
        {"solo recibos", "FACT", "0009", "1", "0", "0003-Banco", {cartera}, 77},
        {"pago al contado en caja", "FACT", "0009", "", "1", "9999-CAJA", {"PagoFacturasCaja"}, 0},
        {"recibos y pago en caja", "FACT", "0009", "1", "1", " 9991-Caja 2", {cartera, "PagoFacturasCaja"}, 77},
        {"pago por el banco elegido", "FACT", "0009", "0", "1", "0003-Banco", {"PagoFacturasBanco"}, 0},
        {"pago sin banco elegido", "FACT", "0009", "0", "1", "", {"PagoFacturasBanco"}, 0},
        {"ni recibos ni pago", "FACT", "0009", "0", "0", "9999-CAJA", {}, 0},
        {"recibos y pago por el banco", "FACT", "0009", "1", "1", "0003-Banco", {cartera, "PagoFacturasBanco"}, 77},
        {"devolucion: recibos, nunca pago", "DEVO", "0009", "1", "1", "9999-CAJA", {cartera}, 77},
        {"devolucion reembolsada al contado", "DEVO", "0009", "0", "1", "9999-CAJA", {"PagoFacturasCaja"}, 0},
        {"forma de pago desconocida", "FACT", "0077", "1", "1", "9999-CAJA", {}, 0},
        {"sin forma de pago decide la 0001", "FACT", "  ", "1", "1", "9999-CAJA", {"PagoFacturasCaja"}, 0},
        {"un albaran no entrega", "ALBA", "0009", "1", "1", "9999-CAJA", {}, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Grabacion t(k.tipo);
        Pasos pasos;
        // Only "0009" is set up here, so "0077" stays unknown. A blank method falls to "0001",
        // whose own flags count: that case has "1" and "1" here and still expects the cash payment
        // alone.
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0009"}, {"FORMDESCRI", "Prueba"}, {"FORMINCLREMESAS", k.remesas},
                                  {"FORMOPCPREPAGO", k.prepago}});
        FijaCaja(t.d, "cText8", k.forma);
        FijaCaja(t.d, "Combo2", k.banco);
        ASSERT_TRUE(GrabarDocumento(t.d));
        // Other recorded steps are filtered out. Comparing whole lists checks the order as well,
        // receipts before payment.
        EXPECT_EQ(pasos.orden.filter(QRegularExpression("^(GuardoCartera|Pago)")), k.pasos);
        // The class supplies the recordsets, indexes and column prefixes, so the same lookups
        // serve invoices, returns and delivery notes.
        const ClaseVentas *clase = ClaseVentasDe(k.tipo);
        (*clase->lineas)->setIndex(clase->indiceLineas);
        (*clase->lineas)->Seek("=", {1.0, 3.0, "00"});
        // 77 is expected in just the cases that hand over receipts; in the others the line holds
        // 0.
        EXPECT_EQ((*clase->lineas)->value(clase->prefijoLineas + "DocuVa").toDouble(), k.docuVa);
        EXPECT_EQ(t.d.NumeroReciboCartera, 0) << "cleared after the lines";
        (*clase->cabecera)->setIndex(clase->indiceCabecera);
        (*clase->cabecera)->Seek("=", {1.0, "00"});
        // An invoice stores the method that decided its payment, with its name,
        // and the window shows both.
        const bool decide0001 = QString(k.forma).trimmed().isEmpty() && clase->tipo == "FACT";
        // A method that was typed in is stored as it stands, even the unknown "0077".
        EXPECT_EQ((*clase->cabecera)->value(clase->prefijo + "Numfpago").toString(),
                  decide0001 ? QString("0001") : QString(k.forma));
        // "Contado" is the name that goes with "0001"; "Prueba" here would mean that the row of
        // "0009" had been used.
        if (decide0001) {
            EXPECT_EQ(TextoCaja(t.d, "cText8"), "0001");
            EXPECT_EQ(TextoCaja(t.d, "cText5"), "Contado");
            EXPECT_EQ((*clase->cabecera)->value(clase->prefijo + "Nombrefpago").toString(), "Contado");
        }
    }
}
