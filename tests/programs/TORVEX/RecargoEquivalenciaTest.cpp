// The equivalence surcharge on a company TORVEX made and holds open: the
// rates typed with a surcharge beside rates 1 to 3 and in rows 4 to 6, the
// company's surcharge accounts proposed, then invoices and purchase invoices
// of general and surcharge-regime parties typed, saved and posted, and a
// save refused for a surcharge account the company lacks.
#include "documents/ContabilidadDePrueba.h"
#include "documents/VentanaDePrueba.h"
#include "documents/contabilizacion/CuentasContables.h"

#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Facturas.h"
#include "masters/tablas/TIVAS.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/mando/ValoresMando.h"
#include "support/ConexionesDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/VentanasDePrueba.h"
#include "support/TextoPdf.h"
#include "reports/dialogo/LISTA.h"
#include "platform/report/Impresoras.h"
#include "PasosDeTorvex.h"
#include "support/Espera.h"

#include <QLabel>
#include <QTabWidget>

using namespace torvex;

namespace {

using C = documents::ColumnasLinea;

using test::activa;
using test::abreCuentasDeImpuestos;
using test::escribe;

// A stored number of a document's header or lines (summed over its lines).
double guardado(bool compra, bool lineas, const QString &campo, double numero)
{
    // Two flags choose the database, the table and the column prefix together. A sale's lines with
    // "CuotaRecar" read SUM(FACTURAS2CuotaRecar) from FACTURASLineas where FACTURAS2Numero is the
    // number. A SUM without grouping gives one row even when no line matches, so value(0) has a
    // row to read.
    dao::DatabaseRef &base = compra ? data::BaseComprasFacturas : data::BaseFacturas;
    const QString tabla = compra ? (lineas ? "ComprasFacturaSLineas" : "ComprasFacturaTabla")
                                 : (lineas ? "FACTURASLineas" : "FacturaTabla");
    const QString prefijo = compra ? (lineas ? "ComprasFacturaS2" : "ComprasFactura") : (lineas ? "FACTURAS2" : "FACTURA");
    // Table and column names cannot be bound as parameters, so they are put into the text; only
    // the document number is bound.
    dao::RecordsetRef rs = base->OpenRecordset(QStringLiteral("SELECT SUM(%1%2) FROM %3 WHERE %1Numero = ?")
                                                   .arg(prefijo, campo, tabla),
                                               dao::RecordsetType::Snapshot, {numero});
    const double v = rs->value(0).toDouble();
    rs->Close();
    // Rounding the sum removes the binary residue of adding stored amounts, so callers can compare
    // it with a literal such as 8.36.
    return RedondeaImporte(v);
}

qint64 filas(dao::DatabaseRef &base, const char *tabla)
{
    return test::ContabilidadDePrueba::Filas(base, QString::fromLatin1(tabla));
}

// A document typed into its window: the party, two lines of one unit each
// (article 1 at 21 %, article 2 at 10 %), the supplier's number and prices
// on a purchase.
void teclea(test::VentanaDePrueba &w, const char *tercero, bool compra)
{
    // The party is typed by its short code, "2", while its record is stored under ten digits,
    // "0000000002".
    w.escribeCodigo(QString::fromLatin1(tercero));
    if (compra) {
        // Typed, then on to the lines: leaving it forward lands on the number box.
        w.cText75->setFocus();
        QTest::keyClicks(w.cText75, "F-77");
    }
    // The prices are typed on a purchase only. On a sale the line takes the article's tariff, and
    // the test stores the same 80 and 300 there, so both kinds of document have the same bases.
    const std::pair<const char *, const char *> lineas[] = {{"1", "80"}, {"2", "300"}};
    for (int i = 0; i < 2; ++i) {
        test::escribeCelda(w, i + 1, C::Articulo, QString::fromLatin1(lineas[i].first));
        test::escribeCelda(w, i + 1, C::Cantidad, "1");
        if (compra)
            test::escribeCelda(w, i + 1, C::Precio, QString::fromLatin1(lineas[i].second));
    }
}

// One expected line of an entry. Lines are compared by position, so their order in each case is
// part of what is tested; the concept is not compared.
struct Apunte {
    const char *cuenta;
    double debe, haber;
};

} // namespace

// The blocks build on each other and cannot be reordered: the rates give rise to the proposed
// accounts, the stored accounts receive the postings, and the two sales saved in the loop make the
// refused invoice number 3.
TEST(RecargoEquivalencia, SoloLoPagaQuienEstaEnElRegimenYCadaFilaDeRecargoTieneSusCuentas)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    instalacion.AbreEnEsteProceso();
    recursos::InstalaRecursos(); // the templates, as the installed program has them
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    ui::DialogosGuion guion;

    // The rates: a surcharge typed beside rates 1 to 3, where the window has a
    // box for it, and in rows 4 to 6, where the window says it goes.
    {
        // The mode is set before the window is built: 1 opens it on the VAT rates, where
        // RetencionesTest uses 2 for the withholding ones.
        session::mando().ModoTiposImpuesto = 1;
        masters::TIVAS v;
        activa(v);
        EXPECT_TRUE(v.findChild<QLabel *>("lblRecargo")->isVisible());
        // Rows 4 to 6 repeat the rates, surcharges and keys of rows 1 to 3. The keys "1" and "2"
        // are what the articles below carry as TipoIVA.
        const struct {
            const char *descripcion, *tipo, *recargo, *clave;
        } tipos[] = {{"General", "21", "5,2", "1"},           {"Reducido", "10", "1,4", "2"},
                     {"Superreducido", "4", "0,5", "3"},      {"General con recargo", "21", "5,2", "1"},
                     {"Reducido con recargo", "10", "1,4", "2"}, {"Superreducido con recargo", "4", "0,5", "3"}};
        for (int r = 0; r < 6; ++r) {
            // Filas counts from 0, so r = 3 is the window's row 4; the grid of accounts in the
            // next block counts its rates from 1.
            const masters::TIVAS::Fila &f = v.Filas(r);
            escribe(f.descripcion, QString::fromUtf8(tipos[r].descripcion));
            escribe(f.tipo, QString::fromLatin1(tipos[r].tipo));
            escribe(f.recargo, QString::fromLatin1(tipos[r].recargo));
            escribe(f.clave, QString::fromLatin1(tipos[r].clave));
        }
        v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QStringLiteral("SALIR")));
        EXPECT_FALSE(v.isVisible());
    }

    // The new company's tax accounts: the VAT rows theirs, rows 4 to 6 their
    // output (477) and input (472) surcharge accounts, named by the surcharge.
    {
        session::EMPRESA e;
        abreCuentasDeImpuestos(e, instalacion.empresa);
        ui::FlexGrid *fe = e.FE();
        // Each proposal ends in its rate. In rows 1 to 3 that is the VAT rate, even in the
        // surcharge column: 21 gives 4774000021. In rows 4 to 6 it is the surcharge without its
        // comma: 5,2 gives 4774000052 and 0,5 gives 4774000005. Those rows have no output VAT
        // account, and their input column holds the surcharge's account.
        const struct {
            int fila;
            const char *repercutido, *recargo, *soportado;
        } propuestas[] = {
            {1, "4770000021", "4774000021", "4720000021"}, {2, "4770000010", "4774000010", "4720000010"},
            {3, "4770000004", "4774000004", "4720000004"}, {4, "", "4774000052", "4720000052"},
            {5, "", "4774000014", "4720000014"},           {6, "", "4774000005", "4720000005"},
        };
        for (const auto &p : propuestas) {
            SCOPED_TRACE(p.fila);
            EXPECT_EQ(fe->TextMatrix(p.fila, 2), p.repercutido);
            EXPECT_EQ(fe->TextMatrix(p.fila, 3), p.recargo);
            EXPECT_EQ(fe->TextMatrix(p.fila, 4), p.soportado);
        }
        // The window must be on screen before it is grabbed for the picture.
        EXPECT_TRUE(torvex::test::EsperaExpuesta(&e));
        e.grab().save(test::artifactDir() + "/EMPRESA_cuentas_recargo.png");
        e.Comando("GRABAR");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
        // Saving the company window also enters the proposed accounts in the chart with a title of
        // their own; nothing in this test adds them by hand.
        EXPECT_EQ(documents::TituloEnPlan("4774000052"), "H.P.Iva Reperc. Rec.Equiv.");
        EXPECT_EQ(documents::TituloEnPlan("4720000052"), "H.P.Iva Soport. Rec.Equiv.");
        e.close();
    }

    // Two customers, two suppliers and two articles, as their windows store them.
    using test::fila;
    // The field cliiva tells the two customers apart: 0 is the general regime and 1 the surcharge
    // regime. CliPGC is the account that the invoice's total is posted to.
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000002"}, {"CliNombre", "Talleres Ruiz"}, {"CliCif", "B12345678"}, {"CliPGC", 4300000002.0},
                                 {"cliiva", 0.0}});
    fila(data::RsClientesTabla, {{"CliCodigo", "0000000003"}, {"CliNombre", "Droguería Sol"}, {"CliCif", "B23456789"}, {"CliPGC", 4300000003.0},
                                 {"cliiva", 1.0}});
    // ProvIVA works differently from cliiva. The 3 of the second supplier counts from 0 and means
    // the fourth rate, 21 % with 5,2 %, which replaces the rate of each article on its invoices.
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000002"}, {"ProvNombre", "Mayorista General"}, {"ProvCif", "A11111111"},
                                    {"ProvCuentaPGC", 4000000002.0}, {"ProvIVA", 0.0}});
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000003"}, {"ProvNombre", "Mayorista con Recargo"}, {"ProvCif", "A22222222"},
                                    {"ProvCuentaPGC", 4000000003.0}, {"ProvIVA", 3.0}});
    fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Pintura"}, {"TipoIVA", "1"},
                                  {"TarifaPrecioVenta7", 80.0}, {"CuentaVentas", 7000000001.0},
                                  {"CuentaCompras", 6000000001.0}});
    fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000002"}, {"Descripcion", "Pan"}, {"TipoIVA", "2"},
                                  {"TarifaPrecioVenta7", 300.0}, {"CuentaVentas", 7000000002.0},
                                  {"CuentaCompras", 6000000002.0}});
    for (const auto &[numero, titulo] : {std::pair{"7000000001", "Ventas de pintura"}, std::pair{"7000000002", "Ventas de pan"},
                                         std::pair{"5700000000", "Caja"}})
        fila(data::Rscta, {{"numcuenta", numero}, {"titulodelacuenta", titulo}});

    // Bases of 80,00 at 21 % and 300,00 at 10 %: 426,80 for whoever is not in
    // the surcharge regime, plus 5,2 % and 1,4 % (4,16 and 4,20) for whoever
    // is; a supplier of type 4 bills both lines at 21 % + 5,2 %.
    // Each printed, as the window prints it: VAT and surcharge apart (base
    // 380,00), adding up to the total.
    const struct {
        // The total is kept as the window's text and recargo as a plain amount, 0 meaning that no
        // surcharge is expected anywhere. The surcharge goes to the accounts of rows 4 and 5, not
        // to the 4774000021 of row 1. For the surcharge supplier all 380,00 is at one rate: 79,80
        // of VAT and 19,76 of surcharge make 479,56.
        const char *caso, *tipo, *tercero, *total;
        double recargo;
        std::vector<Apunte> asiento;
        long ivaImpreso; // in cents
    } casos[] = {
        {"a general customer's invoice", "FACT", "2", "426,80", 0,
         {{"4300000002", 426.80, 0}, {"7000000001", 0, 80}, {"7000000002", 0, 300}, {"4770000021", 0, 16.80},
          {"4770000010", 0, 30}},
         4680},
        {"a surcharge-regime customer's invoice", "FACT", "3", "435,16", 8.36,
         {{"4300000003", 435.16, 0}, {"7000000001", 0, 80}, {"7000000002", 0, 300}, {"4770000021", 0, 16.80},
          {"4770000010", 0, 30}, {"4774000052", 0, 4.16}, {"4774000014", 0, 4.20}},
         4680},
        {"a general supplier's invoice", "CFAC", "2", "426,80", 0,
         {{"6000000001", 80, 0}, {"6000000002", 300, 0}, {"4720000021", 16.80, 0}, {"4720000010", 30, 0},
          {"4000000002", 0, 426.80}},
         4680},
        {"a surcharge supplier's invoice", "CFAC", "3", "479,56", 19.76,
         {{"6000000001", 80, 0}, {"6000000002", 300, 0}, {"4720000021", 79.80, 0}, {"4720000052", 19.76, 0},
          {"4000000003", 0, 479.56}},
         7980},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const bool compra = QLatin1String(c.tipo) == QLatin1String("CFAC");
        test::VentanaDePrueba w(c.tipo);
        teclea(w, c.tercero, compra);
        // The total is checked before saving, so a wrong calculation shows apart from a wrong
        // posting.
        EXPECT_EQ(w.cText69->text(), c.total);
        w.Command2->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
        // This stops the test, since the document's number and all the readings below need a saved
        // document.
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        const double numero = w.cText61->text().toDouble();

        EXPECT_DOUBLE_EQ(guardado(compra, false, "Total", numero), documents::Numero(c.total));
        // The header splits the surcharge into three fields. Only their sum is tested, 4,16 + 4,20
        // = 8,36 for the customer, and the next check wants the same figure from the lines.
        EXPECT_DOUBLE_EQ(guardado(compra, false, "Recequiv1", numero) + guardado(compra, false, "Recequiv2", numero) +
                             guardado(compra, false, "Recequiv3", numero),
                         c.recargo);
        EXPECT_DOUBLE_EQ(guardado(compra, true, "CuotaRecar", numero), c.recargo);

        const std::vector<test::ApunteGuardado> asiento =
            test::ContabilidadDePrueba::Diario(test::ContabilidadDePrueba::AsientoDe(compra, numero));
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(asiento.size(), c.asiento.size());
        for (std::size_t i = 0; i < asiento.size(); ++i) {
            EXPECT_EQ(asiento[i].cuenta, c.asiento[i].cuenta) << i;
            EXPECT_DOUBLE_EQ(asiento[i].debe, c.asiento[i].debe) << i;
            EXPECT_DOUBLE_EQ(asiento[i].haber, c.asiento[i].haber) << i;
        }
        EXPECT_EQ(test::ContabilidadDePrueba::Descuadre(asiento), 0);

        // The printers are made anew for each case with an empty folder, so exactly one print is
        // expected below.
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, test::freshDir(QStringLiteral("impresiones")));
        // The handler is set before Command4 is clicked, because the dialog appears while that
        // click is being handled.
        test::CuandoAparezca<reports::LISTA>("LISTA", [](reports::LISTA *v) {
            v->Comando(QStringLiteral("DOS"));
            v->close();
        });
        w.Command4->click();
        ASSERT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('|').toStdString();
        test::guardaArtefacto(impresoras.Impresiones()[0].fichero,
                              QStringLiteral("Recargo_%1_%2.pdf").arg(QLatin1String(c.tipo), QLatin1String(c.tercero)));
        const QString pdf = test::textoPdf(impresoras.Impresiones()[0].fichero);
        // The printed amounts are read in cents, and a label that is not on the paper gives -1.
        const long base = test::ImporteTrasRotulo(pdf, "Base imponible"), iva = test::ImporteTrasRotulo(pdf, "IVA"),
                   rec = test::ImporteTrasRotulo(pdf, "Recargo de equivalencia"),
                   total = test::ImporteTrasRotulo(pdf, "TOTAL");
        EXPECT_EQ(base, 38000) << pdf.toStdString();
        EXPECT_EQ(iva, c.ivaImpreso);
        // A document without surcharge must not print the label at all, hence -1 and not 0.
        // Rounding is needed because 8.36 * 100 need not be exactly 836 in binary.
        EXPECT_EQ(rec, c.recargo != 0 ? std::lround(c.recargo * 100) : -1);
        EXPECT_EQ(total, std::lround(documents::Numero(c.total) * 100));
        // The -1 of an absent surcharge counts as 0 here. For the surcharge customer, 38000 + 4680
        // + 836 = 43516.
        EXPECT_EQ(base + iva + std::max(rec, 0L), total) << "the printed figures add up";
        w.close();
    }

    // Row 4's output surcharge account set to 0 in the company window: the
    // surcharge customer's next invoice is refused and says where it goes.
    {
        session::EMPRESA e;
        abreCuentasDeImpuestos(e, instalacion.empresa);
        ui::FlexGrid *fe = e.FE();
        EXPECT_EQ(fe->TextMatrix(4, 3), "4774000052") << "the stored account, not a new proposal";
        fe->setFocus();
        fe->Select(4, 3);
        ASSERT_TRUE(fe->EditCell());
        fe->setEditText("0");
        // The edit has to be committed to the grid before GRABAR, or the cell would still hold the
        // old account.
        ASSERT_TRUE(fe->commitEdit());
        e.Comando("GRABAR");
        e.close();
    }
    // Both counts are taken just before the refused save, after the loop has stored its own
    // documents and entries.
    const qint64 facturas = filas(data::BaseFacturas, "FacturaTabla");
    const qint64 apuntes = filas(data::BaseApuntes, "lineaapunte");
    // The script keeps its messages through the test; clearing it makes Mensajes()[0] the
    // refusal's.
    guion.Limpia();
    test::VentanaDePrueba w("FACT");
    teclea(w, "3", false);
    // The missing account does not alter the calculation: the total is still 435,16, and only
    // saving is refused.
    EXPECT_EQ(w.cText69->text(), "435,16");
    w.Command2->click();
    ASSERT_FALSE(guion.Mensajes().isEmpty());
    // Only the 5,2 % is named, with its 4,16 from the base of 80,00. The 1,4 % still has its
    // account 4774000014 in row 5, so it is not reported.
    EXPECT_EQ(guion.Mensajes()[0].toStdString(), "No se puede contabilizar la factura 0000000003: faltan cuentas contables.\n"
                                   "Sin cuenta contable: Recargo de equivalencia 5,2 % (4,16).\n"
                                   "La cuenta del recargo del 5,2 % se anota en Archivo → Empresas → Cuentas de "
                                   "Impuestos, fila 4, columna «Recar.IVA Rep.».")
        << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(filas(data::BaseFacturas, "FacturaTabla"), facturas) << "nothing of the refused save is kept";
    EXPECT_EQ(filas(data::BaseApuntes, "lineaapunte"), apuntes);
    EXPECT_FALSE(test::ContabilidadDePrueba::EnPlan("0")) << "a box of 0 is no account of the chart";
}
