// The expense window offscreen: an expense typed and saved becomes a
// purchase invoice of the series "GS" with its one line and its journal
// entry from the operation type's template; taken back it is written again
// in place; a locked period stores nothing and draws no number; the list,
// the sorts, the re-posting and the series of the main bar.
#include "session/busqueda/EmpresaFicticia.h"

#include "PruebaGastos.h"
#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "finance/expenses/EscrituraGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::finance;
using test::Anade;
using E = EntradaGastos;

namespace {

// Types expenses into a real window on the offscreen platform and checks what reaches the grid,
// the purchase invoices, the journal and the counters. The fixture prepares a fictitious company
// with two operations, 0007 with a full template and 0008 with none, and its counters start at 41
// for invoices and 99 for entries, so the first save gives invoice 42 and entry 0000100. Tests
// open the window, fill the entry row (row 1), save, and then read the tables directly instead of
// trusting the screen. Message boxes go to a script, which must hold its answer before the step
// that raises the box.
class Ventana : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Expected cells such as "111,2" and "222,4" are written with these separators, so they
        // are fixed here and do not depend on the machine's locale.
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        // Ten digits is the length a short template account is filled to: 410 with supplier
        // 0000000012 becomes 4100000012.
        sesion().DigitosCuenta = 10;
        test::DatosGastos();
        GuardaOperacion({QStringLiteral("0007"),
                         QStringLiteral("Suministro eléctrico"),
                         {{1, "Base", "6280000000", "", "Debe"},
                          {2, "Cta_IVA", "4720000000", "IVA soportado", "Debe"},
                          {3, "Cta_Recargo", "4720000001", "", "Debe"},
                          {4, "Cta_IRPF", "4751000000", "", "Haber"},
                          {5, "Total", "410", "", "Haber"}}}); // a short account: the supplier's
        // With no template lines an expense of this type is still stored as an invoice, but it
        // gets no journal entry and uses no entry number.
        GuardaOperacion({QStringLiteral("0008"), QStringLiteral("Sin asiento"), {}});
        for (const auto &[cuenta, titulo] : {std::pair{"6280000000", "Suministros"}, {"4720000000", "H.P. IVA soportado"},
                                             {"4720000001", "H.P. Recargo"}, {"4751000000", "H.P. Retenciones"}}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(cuenta);
            c.Titulo = QString::fromUtf8(titulo);
            // A fatal failure here ends SetUp and the test body is not run, so a missing account
            // shows up as itself and not as a wrong entry later on.
            ASSERT_TRUE(data::EscribeCuentaPlan(c));
        }
    }
    // Finds the series' row and reads the field from the recordset's current row. The search is
    // checked with EXPECT because ASSERT needs a function returning void.
    static double valorContador(const char *serie, const char *campo)
    {
        EXPECT_TRUE(data::BuscaFila(data::RsContadorTabla, "IdContadorIndice", {serie}));
        return data::RsContadorTabla->value(campo).toDouble();
    }

    // The day is fixed at 14/03/2026, inside the active year 2026, because the entry row offers it
    // as the expense's date. The window is shown and awaited as the active one before it is handed
    // over, since tests send it focus and keys.
    std::unique_ptr<GASTOS> abre()
    {
        auto w = std::make_unique<GASTOS>(nullptr, QDate(2026, 3, 14));
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }
    // The electricity bill of the fixture, typed into the entry row.
    static void tecleaGasto(RejillaGastos &r, const char *base = "100", const char *proveedor = "0000000012")
    {
        // The short code is completed to 0007 in the cell. VAT 01 brings 21 % and 5,2 % of
        // surcharge, and withholding 11 takes 15 %, so a base of 100 totals 100 + 21 + 5,2 - 15 =
        // 111,2. The date is left as the window offers it.
        test::teclea(r, E::ColTipo, "7");
        test::teclea(r, E::ColSuDoc, "F-123");
        test::teclea(r, E::ColProveedor, proveedor);
        test::teclea(r, E::ColBase, base);
        test::teclea(r, E::ColIva, "01");
        test::teclea(r, E::ColIrpf, "11");
    }

    // Journal lines: entry, line, account, document, concept, side and euros.
    static QStringList diario()
    {
        QStringList r;
        // Ordered by entry and line so that the result can be compared as a whole list, whatever
        // order the rows were written in.
        dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(
            QStringLiteral("SELECT NumeroAsiento, NumeroLinea, CuentaAsiento, DocumentoAsiento, ConceptoAsiento, "
                           "DebeAsiento, Moneda, Canal FROM lineaapunte ORDER BY NumeroAsiento, NumeroLinea"),
            dao::RecordsetType::Snapshot);
        // The side comes from the sign of DebeAsiento: above zero is D, anything else H. The euros
        // are formatted by QString::arg, which writes a decimal point whatever the session's
        // separators are, hence "5.2" here and "5,2" in the grid.
        for (; !rs->eof(); rs->MoveNext())
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(),
                          rs->value(3).toString(), rs->value(4).toString(),
                          rs->value(5).toDouble() > 0 ? QStringLiteral("D") : QStringLiteral("H"))
                     .arg(rs->value(6).toDouble())
                     .arg(rs->value(7).toString());
        rs->Close();
        return r;
    }
    static int facturas()
    {
        // Counts invoices of all series, not just "GS", so a stray invoice written under another
        // series would also be noticed.
        dao::RecordsetRef rs = data::BaseComprasFacturas->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM ComprasFacturaTabla"), dao::RecordsetType::Snapshot);
        return rs->value(0).toInt();
    }

    // Declared before the script and so built first and destroyed last. Both exist before SetUp
    // runs, and a window local to a test is gone before either of them.
    test::EmpresaFicticia empresa;
    // Takes the place of the message boxes: Responde leaves an answer ready and Mensajes returns
    // the texts shown. An empty list therefore proves that a save went through without complaint.
    ui::DialogosGuion guion;
};

// Follows one expense through everything a save writes: invoice header, its line, the article it
// needs, the journal entry, both counters and the list.
TEST_F(Ventana, UnGastoSeGuardaComoFacturaDeGastosConSuAsiento)
{
    auto w = abre();
    // Opening the window moves the main bar to the expenses' series; closing it must put the
    // earlier one back, which the last test checks.
    EXPECT_EQ(data::HerramientaBanda("CANAL")->Text(), "GS");
    tecleaGasto(*w->Rejilla());
    // The total is worked out while typing, before anything is saved.
    EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColTotal), "111,2");
    test::graba(*w->Rejilla());
    ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();

    // Header and line of invoice 42 of "GS".
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {42.0, "GS"}));
    // Texts are held as text and amounts as doubles. The header's IVA joins quota and surcharge,
    // 21 + 5,2 = 26,2, and the total is 100 + 26,2 - 15 = 111,2. The operation's code is kept in
    // ComprasFacturaNumeroRecibo, which is where the list finds the type again.
    const struct {
        const char *campo;
        QVariant valor;
    } cabecera[] = {
        {"ComprasFacturaFecha", "14/03/2026"}, {"ComprasFacturaNumcli", "0000000012"},
        {"ComprasFacturaNumerosudocu", "F-123"}, {"ComprasFacturaNumeroAsiento", "0000100"},
        {"ComprasFacturaNumeroRecibo", "0007"}, {"ComprasFacturaNombrecli", "Eléctrica del Turia"},
        {"ComprasFacturaNifCliente", "B46000000"}, {"ComprasFacturaTIPO1", 1.0}, {"ComprasFacturaBases1", 100.0},
        {"ComprasFacturaPorCuotas1", 21.0}, {"ComprasFacturaCuotas1", 21.0}, {"ComprasFacturaPorRequiv1", 5.2},
        {"ComprasFacturaRecequiv1", 5.2}, {"ComprasFacturaRetirpf1", 15.0}, {"ComprasFacturaSuma", 100.0},
        {"ComprasFacturaIVA", 26.2}, {"ComprasFacturaRetirpf", 15.0}, {"ComprasFacturaTotal", 111.2},
    };
    for (const auto &c : cabecera)
        EXPECT_EQ(data::RsComprasFacturaTabla->value(c.campo), c.valor) << c.campo;
    // The line is found by invoice, line number and series together, since invoice numbers may
    // repeat between series.
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaSLineas, "ComprasFacturaSLineaIndice", {42.0, 1.0, "GS"}));
    const struct {
        const char *campo;
        QVariant valor;
    } linea[] = {
        {"ComprasFacturaS2CodArticulo", "9999999999"}, {"ComprasFacturaS2DesArticulo", "Suministro eléctrico"},
        {"ComprasFacturaS2Cantidad", 1.0}, {"ComprasFacturaS2Precio", 100.0}, {"ComprasFacturaS2Iva", 26.2},
        // The VAT quota with the surcharge in it, as the document window's lines hold it.
        {"ComprasFacturaS2Irpf", 15.0}, {"ComprasFacturaS2CuotaIVA", 26.2}, {"ComprasFacturaS2CuotaIRPF", 15.0},
        {"ComprasFacturaS2CuotaRecar", 5.2}, {"ComprasFacturaS2RegIva", 1.0}, {"ComprasFacturaS2PorcenRecar", 5.2},
        // The account the template posts the base to: the purchase window posts it there too.
        {"ComprasFacturaS2cuentaventas1", 6280000000.0},
    };
    for (const auto &c : linea)
        EXPECT_EQ(data::RsComprasFacturaSLineas->value(c.campo), c.valor) << c.campo;
    // The expense article was made for it, obsolete.
    ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"9999999999"}));
    EXPECT_EQ(data::RsArticulosTabla->value("Descripcion").toString(), "Gastos Varios");
    EXPECT_EQ(data::RsArticulosTabla->value("TipoArticuloObsoleto").toString(), "1");

    EXPECT_EQ(diario(), (QStringList{
                            "0000100 00001 6280000000 00000F-123 Suministro eléctrico D 100 GS",
                            "0000100 00002 4720000000 00000F-123 IVA soportado 00000F-123 D 21 GS",
                            "0000100 00003 4720000001 00000F-123 Suministro eléctrico D 5.2 GS",
                            "0000100 00004 4751000000 00000F-123 Suministro eléctrico H 15 GS",
                            "0000100 00005 4100000012 00000F-123 Suministro eléctrico H 111.2 GS",
                        }));
    // Despite its name, proximoapunte holds the last number used and not the next: it goes from 99
    // to 100 once entry 0000100 is written. The invoice counter works the same way, from 41 to 42.
    EXPECT_EQ(valorContador("GS", "EmpNumFacturaCompras"), 42);
    EXPECT_EQ(valorContador("00", "proximoapunte"), 100);

    // Listed first, and the entry row offers the next numbers.
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColFactura), "0000000042");
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColAsiento), "0000100");
    // Starting a new expense is enough to show its numbers. They are an offer and nothing is drawn
    // yet: an expense typed but refused leaves the counters where they were.
    test::teclea(*w->Rejilla(), E::ColTipo, "7");
    EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColFactura), "0000000043");
    EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColAsiento), "0000101");
    w->resize(1100, 560);
    // Lets the layout follow the new size before the picture is taken; otherwise the image could
    // show the old arrangement.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(test::artifactDir() + "/GASTOS.png"));
}

// Correcting must replace and not add: the same invoice 42 and entry 0000100, one invoice in the
// table and five journal lines instead of ten.
TEST_F(Ventana, UnGastoRecuperadoSeReescribeEnSuSitioConSuAsiento)
{
    auto w = abre();
    tecleaGasto(*w->Rejilla());
    test::graba(*w->Rejilla());
    // Row 2 is the first stored expense, below the caption and the entry row. Recupera brings it
    // up to row 1, where the next typing changes it.
    w->Rejilla()->Recupera(2);
    test::teclea(*w->Rejilla(), E::ColBase, "200");
    test::graba(*w->Rejilla());
    ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();

    EXPECT_EQ(facturas(), 1);
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {42.0, "GS"}));
    // The withholding follows the new base: 200 + 42 + 10,4 - 30.
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaRetirpf").toDouble(), 30);
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaTotal").toDouble(), 222.4);
    const QStringList d = diario();
    // Fatal, because the next check reads the first element and would go out of bounds on an empty
    // list.
    ASSERT_EQ(d.size(), 5) << d.join(u'\n').toStdString();
    // The spaces around the amount keep 2000 or 1200 from passing as 200.
    EXPECT_TRUE(d[0].startsWith("0000100 00001 6280000000") && d[0].contains(" D 200 "));
    EXPECT_EQ(valorContador("GS", "EmpNumFacturaCompras"), 42); // nothing drawn again
    EXPECT_EQ(valorContador("00", "proximoapunte"), 100);
}

// A stored expense lists with the withholding code of its rate, so that
// taken back and given a new base it works its withholding out again; a
// rate no code has lists without one and keeps its withholding.
TEST_F(Ventana, LaListaTraeElCodigoDeRetencionDeCadaGasto)
{
    {
        // Closed at the end of this block, so that the window opened below loads its list afresh
        // and finds the invoice added by hand.
        auto w = abre();
        tecleaGasto(*w->Rejilla());
        test::graba(*w->Rejilla());
    }
    // Its operation posts VAT: it was stored with its VAT, at code 1.
    Anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", 50.0}, {"ComprasFacturaCanal", "GS"},
                                        {"ComprasFacturaNumeroRecibo", "0007"}, {"ComprasFacturaFecha", "14/03/2026"},
                                        {"ComprasFacturaSuma", 100.0}, {"ComprasFacturaTIPO1", 1.0},
                                        {"ComprasFacturaCuotas1", 21.0}, {"ComprasFacturaRecequiv1", 5.2},
                                        {"ComprasFacturaRetirpf1", 7.0}, {"ComprasFacturaTotal", 119.2}});
    // The list draws its rows from invoice lines, so the header needs one to appear at all. The
    // withholding of 7 is a rate that no code has, and the stored total agrees with it: 100 + 21 +
    // 5,2 - 7 = 119,2.
    Anade(data::RsComprasFacturaSLineas, {{"ComprasFacturaS2Numero", 50.0}, {"ComprasFacturaS2Linea", 1.0},
                                          {"ComprasFacturaS2Canal", "GS"}, {"ComprasFacturaS2Irpf", 7.0}});
    auto w = abre();
    // Caption, entry row and the two expenses, with the higher invoice number first.
    ASSERT_EQ(w->Grid1()->Rows(), 4);
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColFactura), "0000000050");
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColIrpf), "");
    EXPECT_EQ(test::celda(*w->Rejilla(), 3, E::ColFactura), "0000000042");
    EXPECT_EQ(test::celda(*w->Rejilla(), 3, E::ColIrpf), "11");

    // Both cases take row 3, but not the same expense. Invoice 42 is there first: 15 % of 200 is
    // 30, and 200 + 42 + 10,4 - 30 = 222,4. Saving it puts it at the head and pushes invoice 50
    // down to row 3, where the withholding stays at 7: 252,4 - 7 = 245,4.
    const struct {
        int fila;
        const char *irpf, *total;
    } casos[] = {{3, "30", "222,4"}, {3, "7", "245,4"}}; // the first saved again heads the list
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fila);
        w->Rejilla()->Recupera(c.fila);
        test::teclea(*w->Rejilla(), E::ColBase, "200");
        EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColCuotaIrpf), c.irpf);
        EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColTotal), c.total);
        test::graba(*w->Rejilla());
    }
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {42.0, "GS"}));
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaRetirpf").toDouble(), 30);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
}

// An operation whose template posts VAT is not stored without a VAT code:
// the user is told which operation, which account, and where the code is
// chosen; nothing is written and no number drawn. With its code, or by an
// operation that posts no VAT, it is stored.
TEST_F(Ventana, SinTipoDeIvaNoSeGuardaUnGastoCuyaOperacionLoLleva)
{
    // The third case shows that the refusal depends on the template and not on the empty code
    // alone: operation 0008 has no VAT line, so the expense is stored without one.
    const struct {
        const char *operacion, *iva;
        bool guarda;
    } casos[] = {{"7", "", false}, {"7", "01", true}, {"8", "", true}};
    // The cases share one company, so invoices and numbers add up from one to the next; this is
    // how many should have been stored so far.
    int guardadas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.operacion) + " " + c.iva);
        auto w = abre();
        RejillaGastos &r = *w->Rejilla();
        test::teclea(r, E::ColTipo, QString::fromLatin1(c.operacion));
        test::teclea(r, E::ColProveedor, "0000000012");
        test::teclea(r, E::ColBase, "100");
        test::teclea(r, E::ColIva, QString::fromLatin1(c.iva));
        guion.Limpia();
        // An answer is prepared just for the case that must raise a box; in the others a box would
        // appear in the list of messages and fail the check below.
        if (!c.guarda)
            guion.Responde(ui::vbOK);
        test::graba(r);
        guardadas += c.guarda ? 1 : 0;
        EXPECT_EQ(facturas(), guardadas);
        // A refused case must leave the counter where the previous one did: 41, then 42 and 43
        // after the two that are stored.
        EXPECT_EQ(valorContador("GS", "EmpNumFacturaCompras"), 41 + guardadas);
        if (c.guarda) {
            EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
        } else {
            EXPECT_EQ(guion.Mensajes(),
                      QStringList{"La operación 0007 lleva el IVA a la cuenta 4720000000, que no es la cuenta de "
                                  "ningún tipo de IVA de la empresa, y el gasto no tiene tipo de IVA: elija su tipo en "
                                  "la columna IVA antes de grabarlo, o grábelo con una operación sin IVA."});
            // After the message the cursor is left on the column the user has to fill.
            EXPECT_EQ(w->Grid1()->Col(), E::ColIva);
        }
    }
}

TEST_F(Ventana, UnPeriodoBloqueadoNoGuardaNadaNiGastaNumeros)
{
    // The lock covers March 2026, the month of the date the window offers, so the expense falls in
    // it without a date being typed.
    Anade(data::RsBLOQUEOS, {{"ASIENTO", "9999999"}, {"MES", "3"}, {"EJERCICIO", "2026"}});
    auto w = abre();
    guion.Responde(ui::vbOK);
    tecleaGasto(*w->Rejilla());
    test::graba(*w->Rejilla());
    EXPECT_EQ(guion.Mensajes(), QStringList{"El periodo o apunte que está intentando grabar está bloqueado"});
    // Invoice, journal and both counters are checked together: a number drawn before the lock was
    // looked at would leave a gap in the series even though nothing was stored.
    EXPECT_EQ(facturas(), 0);
    EXPECT_TRUE(diario().isEmpty());
    EXPECT_EQ(valorContador("GS", "EmpNumFacturaCompras"), 41);
    EXPECT_EQ(valorContador("00", "proximoapunte"), 99);
    // The expense stays in the entry row to be saved later.
    EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColSuDoc), "F-123");
    // Just the caption and the entry row: the refused expense was not listed as if it had been
    // stored.
    EXPECT_EQ(w->Grid1()->Rows(), 2);
}

// An expense dated outside the active year (2026) is refused in the
// expenses' own words, stores nothing and draws no number; the entry row is
// offered a date of the active year however late or early it is.
TEST_F(Ventana, UnaFechaDeOtroEjercicioNoGuardaNadaNiGastaNumeros)
{
    // One date on each side of the active year. The message names the year of the date typed, so
    // the two texts differ in more than the date.
    const struct {
        const char *fecha;
        const char *rechazo;
    } casos[] = {
        {"02/01/2027", "La fecha 02/01/2027 no está en el ejercicio activo, 2026: el documento no se ha grabado.\nPara "
                       "grabarlo con esa fecha, elija el ejercicio 2027 en la lista de ejercicios de la barra principal."},
        {"31/12/2025", "La fecha 31/12/2025 no está en el ejercicio activo, 2026: el documento no se ha grabado.\nPara "
                       "grabarlo con esa fecha, elija el ejercicio 2025 en la lista de ejercicios de la barra principal."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fecha);
        auto w = abre();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        tecleaGasto(*w->Rejilla());
        // Typed last, over the 14/03/2026 the window had offered.
        test::teclea(*w->Rejilla(), E::ColFecha, QString::fromLatin1(c.fecha));
        test::graba(*w->Rejilla());
        ASSERT_EQ(guion.Mensajes(), QStringList{QString::fromUtf8(c.rechazo)});
        EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
        EXPECT_EQ(facturas(), 0);
        EXPECT_TRUE(diario().isEmpty());
        EXPECT_EQ(valorContador("GS", "EmpNumFacturaCompras"), 41);
        EXPECT_EQ(valorContador("00", "proximoapunte"), 99);
        EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColSuDoc), "F-123") << "the expense stays in the entry row";
    }
    // A day inside the year is offered as it is; a later one becomes the year's last day and an
    // earlier one its first.
    const struct {
        QDate hoy;
        const char *propuesta;
    } hoy[] = {{QDate(2026, 3, 14), "14/03/2026"}, {QDate(2027, 1, 2), "31/12/2026"}, {QDate(2025, 12, 30), "01/01/2026"}};
    for (const auto &h : hoy) {
        // The window is not shown here, as the date is already in the entry row once it is built.
        GASTOS g(nullptr, h.hoy);
        EXPECT_EQ(test::celda(*g.Rejilla(), 1, E::ColFecha), h.propuesta);
    }
}

// The number seen while typing is not reserved. The other invoice is added without moving the
// counter, which still stands at 41, so the save itself has to find 42 taken and go on to 43.
TEST_F(Ventana, ElNumeroQueOtroPuestoTomoNoSeSobrescribe)
{
    auto w = abre();
    tecleaGasto(*w->Rejilla());
    ASSERT_EQ(test::celda(*w->Rejilla(), 1, E::ColFactura), "0000000042");
    // Another workstation stores its expense 42 meanwhile.
    Anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", 42.0}, {"ComprasFacturaCanal", "GS"},
                                        {"ComprasFacturaNumcli", "OTRO"}});
    test::graba(*w->Rejilla());
    // The other workstation's invoice must keep its supplier; a save that trusted the number on
    // screen would have put 0000000012 here.
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {42.0, "GS"}));
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaNumcli").toString(), "OTRO");
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {43.0, "GS"}));
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaNumcli").toString(), "0000000012");
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColFactura), "0000000043");
}

TEST_F(Ventana, CuentasDelProveedorYOperacionesSinPlantilla)
{
    // A supplier without a record posts to the general account 4100000000 and not to 4100000099,
    // the one its code would form. An operation without a template posts no accounts and leaves
    // the entry cell empty.
    const struct {
        const char *caso;
        const char *operacion, *proveedor;
        QStringList cuentas; // accounts of the entry
        const char *asiento;
    } casos[] = {
        {"proveedor sin ficha", "7", "0000000099",
         {"6280000000", "4720000000", "4720000001", "4751000000", "4100000000"}, "0000100"},
        {"operación sin plantilla", "8", "0000000012", {}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Journal and entry counter go back to their starting point so that both cases expect the
        // same first number, 0000100. The invoices stay, and the latest has the highest number, so
        // it is the one in row 2.
        data::BaseApuntes->Execute(QStringLiteral("DELETE FROM lineaapunte"));
        test::FijaContador("00", "proximoapunte", 99);
        auto w = abre();
        tecleaGasto(*w->Rejilla(), "100", c.proveedor);
        // Typed over the 7 that the helper leaves, so for operation 8 this also covers a change of
        // type once the amounts are in.
        test::teclea(*w->Rejilla(), E::ColTipo, c.operacion);
        test::graba(*w->Rejilla());
        QStringList cuentas;
        // The third word of a journal line is its account, as diario() puts entry and line number
        // before it.
        for (const QString &l : diario())
            cuentas << l.section(u' ', 2, 2);
        EXPECT_EQ(cuentas, c.cuentas);
        EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColAsiento), QString::fromLatin1(c.asiento));
        // No template, no entry number spent.
        EXPECT_EQ(valorContador("00", "proximoapunte"), c.cuentas.isEmpty() ? 99 : 100);
    }
    // The general creditors' account was put in the chart.
    ASSERT_TRUE(data::BuscaFila(data::Rscta, "indcta", {"4100000000"}));
    EXPECT_EQ(data::Rscta->value("titulodelacuenta").toString(), "Acreedores");
}

TEST_F(Ventana, LaListaMuestraLasFacturasDeGastosDeMayorAMenor)
{
    // Covers what the list takes in and what it leaves out: invoice 7 has two lines and gives two
    // rows, 8 belongs to another series, and 9 has no lines and does not appear.
    for (const auto &[numero, serie, lineas] :
         {std::tuple{5.0, "GS", 1}, {7.0, "GS", 2}, {6.0, "GS", 1}, {8.0, "00", 1}, {9.0, "GS", 0}}) {
        Anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", numero}, {"ComprasFacturaCanal", serie},
                                            {"ComprasFacturaNumeroRecibo", "0007"}, {"ComprasFacturaTotal", 12.5}});
        for (int l = 1; l <= lineas; ++l)
            Anade(data::RsComprasFacturaSLineas,
                  {{"ComprasFacturaS2Numero", numero}, {"ComprasFacturaS2Linea", double(l)},
                   {"ComprasFacturaS2Canal", serie},
                   {"ComprasFacturaS2DesArticulo", QStringLiteral("Línea %1").arg(l)}});
    }
    auto w = abre();
    QStringList filas;
    // Starts at 2 to pass over the caption and the entry row. One digit is enough to tell the
    // invoices apart, as the cell fills the number to ten.
    for (int f = 2; f < w->Grid1()->Rows(); ++f)
        filas << test::celda(*w->Rejilla(), f, E::ColFactura).right(1) + u' '
                     + test::celda(*w->Rejilla(), f, E::ColDescripcion) + u' '
                     + test::celda(*w->Rejilla(), f, E::ColTotal);
    EXPECT_EQ(filas, (QStringList{"7 Línea 2 12,5", "7 Línea 1 12,5", "6 Línea 1 12,5", "5 Línea 1 12,5"}));

    // Sorting keeps the caption and the entry row where they are.
    test::teclea(*w->Rejilla(), E::ColTipo, "7");
    // Three rows say "Línea 1" and one "Línea 2", so in ascending order the latter ends in row 5,
    // the last.
    w->Ordena(QStringLiteral("DESCRI"));
    EXPECT_EQ(test::celda(*w->Rejilla(), 0, E::ColTipo), "Tipo");
    EXPECT_EQ(test::celda(*w->Rejilla(), 1, E::ColTipo), "0007");
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColDescripcion), "Línea 1");
    EXPECT_EQ(test::celda(*w->Rejilla(), 5, E::ColDescripcion), "Línea 2");
}

TEST_F(Ventana, LasOrdenacionesDeLaBarra)
{
    auto w = abre();
    const char *filas[][5] = {
        {"0010", "F-2", "05/03/2026", "b0002", "Luz"},
        {"0002", "10", "01/03/2026", "A0001", "agua"},
        {"0007", "9", "20/02/2026", "B0003", "Gas"},
    };
    // The rows go straight into the grid with no invoices behind them, since sorting works on what
    // is listed.
    for (const auto &f : filas) {
        FilaGasto l;
        l.tipo = QString::fromLatin1(f[0]);
        l.suDocumento = QString::fromLatin1(f[1]);
        l.fecha = QString::fromLatin1(f[2]);
        l.proveedor = QString::fromLatin1(f[3]);
        l.descripcion = QString::fromLatin1(f[4]);
        w->Rejilla()->AnadeLinea(l);
    }
    // Dates sort as dates: as text, 01/03/2026 would come before 20/02/2026. Capitals do not
    // count: b0002 falls between A0001 and B0003, and "agua" comes before "Gas".
    const struct {
        const char *herramienta;
        int col;
        QStringList orden;
    } casos[] = {
        {"TIPO", E::ColTipo, {"0002", "0007", "0010"}},
        {"FECHA", E::ColFecha, {"20/02/2026", "01/03/2026", "05/03/2026"}},
        {"DOCU", E::ColSuDoc, {"9", "10", "F-2"}},             // numbers as numbers, before text
        {"PROVEE", E::ColProveedor, {"A0001", "b0002", "B0003"}},
        {"DESCRI", E::ColDescripcion, {"agua", "Gas", "Luz"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.herramienta);
        // Sent as the bar's own signal, so the path from the tool's name to its column is tested
        // along with the sort.
        emit w->ActiveBar1()->ToolClick(QString::fromLatin1(c.herramienta));
        QStringList orden;
        for (int f = 2; f < w->Grid1()->Rows(); ++f)
            orden << test::celda(*w->Rejilla(), f, c.col);
        EXPECT_EQ(orden, c.orden);
    }
}

// The digits in a text or a code sort by their value: a document "F-9"
// before "F-10", a supplier's code stored short before a longer one.
TEST_F(Ventana, LasCifrasDeUnTextoSeOrdenanPorSuValor)
{
    auto w = abre();
    const char *filas[][4] = {
        {"F-10", "10", "Factura 10", "02/03/2026"},
        {"F-100", "0000000011", "Factura 100", "10/01/2026"},
        {"F-9", "9", "Factura 9", "28/02/2026"},
    };
    for (const auto &f : filas) {
        FilaGasto l;
        l.tipo = QStringLiteral("0007");
        l.suDocumento = QString::fromLatin1(f[0]);
        l.proveedor = QString::fromLatin1(f[1]);
        l.descripcion = QString::fromLatin1(f[2]);
        l.fecha = QString::fromLatin1(f[3]);
        w->Rejilla()->AnadeLinea(l);
    }
    // Compared character by character, F-10 and F-100 would come before F-9, and 0000000011 before
    // 9 because of its leading zeros. By value the order is 9, 10, 11.
    const struct {
        const char *herramienta;
        int col;
        QStringList orden;
    } casos[] = {
        {"DOCU", E::ColSuDoc, {"F-9", "F-10", "F-100"}},
        {"PROVEE", E::ColProveedor, {"9", "10", "0000000011"}},
        {"DESCRI", E::ColDescripcion, {"Factura 9", "Factura 10", "Factura 100"}},
        {"FECHA", E::ColFecha, {"10/01/2026", "28/02/2026", "02/03/2026"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.herramienta);
        emit w->ActiveBar1()->ToolClick(QString::fromLatin1(c.herramienta));
        QStringList orden;
        for (int f = 2; f < w->Grid1()->Rows(); ++f) {
            orden << test::celda(*w->Rejilla(), f, c.col);
            // The line behind the row moves with it.
            EXPECT_EQ(w->Grid1()->RowData(f).value<FilaGasto>().Celda(c.col), orden.back());
        }
        EXPECT_EQ(orden, c.orden);
    }
}

// Posting again has to be repeatable: an expense that has an entry keeps its number, and one
// without receives the next and keeps it from then on.
TEST_F(Ventana, ContabilizarRepiteCadaAsientoEnSuSitio)
{
    auto w = abre();
    EXPECT_FALSE(w->Command1()->isVisible());
    // The button stays hidden until this key is pressed. It works with Shift, as here, and without
    // it, as in the next test.
    QTest::keyClick(w->Grid1(), Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w->Command1()->isVisible());

    tecleaGasto(*w->Rejilla());
    test::graba(*w->Rejilla());
    // An expense stored without an entry (its type had no template then).
    Anade(data::RsComprasFacturaTabla, {{"ComprasFacturaNumero", 3.0}, {"ComprasFacturaCanal", "GS"},
                                        {"ComprasFacturaNumeroRecibo", "0007"}, {"ComprasFacturaTotal", 50.0}});
    // The window was already open when the invoice was added, so its row is put in by hand. Base
    // and total are both 5000 cents, 50,00 with no VAT or withholding, and the zero-filled number
    // ties the row to invoice 3.
    FilaGasto sinAsiento;
    sinAsiento.tipo = QStringLiteral("0007");
    sinAsiento.fecha = QStringLiteral("10/03/2026");
    sinAsiento.proveedor = QStringLiteral("0000000012");
    sinAsiento.base = documents::Importe::DeCentimos(5000);
    sinAsiento.total = documents::Importe::DeCentimos(5000);
    sinAsiento.factura = QStringLiteral("0000000003");
    w->Rejilla()->AnadeLinea(sinAsiento);

    w->Command1()->click();
    // By the second click invoice 3 already has entry 0000101; were that number not stored on the
    // invoice and in its row, this would create a third entry.
    w->Command1()->click(); // twice: still one entry per expense
    ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
    QStringList asientos;
    // The first seven characters are the entry number, gathered once however many lines the entry
    // has.
    for (const QString &l : diario())
        if (!asientos.contains(l.left(7)))
            asientos << l.left(7);
    EXPECT_EQ(asientos, (QStringList{"0000100", "0000101"}));
    EXPECT_EQ(test::celda(*w->Rejilla(), 3, E::ColAsiento), "0000101");
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {3.0, "GS"}));
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaNumeroAsiento").toString(), "0000101");
    // The run leaves this at the last row it went through, the expense without an entry.
    EXPECT_EQ(w->FilaAContabilizar, 3);
}

// A type whose template has lost every line: posted again, its expense's
// entry goes and the invoice and the list name none, as a save with it
// leaves them.
TEST_F(Ventana, ContabilizarConUnaPlantillaVaciaQuitaElAsientoDeLaFactura)
{
    auto w = abre();
    tecleaGasto(*w->Rejilla());
    test::graba(*w->Rejilla());
    ASSERT_EQ(test::celda(*w->Rejilla(), 2, E::ColAsiento), "0000100");
    // Saving under an existing code replaces the operation, so 0007 is left with its name and no
    // lines.
    GuardaOperacion({QStringLiteral("0007"), QStringLiteral("Suministro eléctrico"), {}});
    QTest::keyClick(w->Grid1(), Qt::Key_M, Qt::AltModifier);
    w->Command1()->click();
    ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(diario(), QStringList());
    EXPECT_EQ(test::celda(*w->Rejilla(), 2, E::ColAsiento), "");
    ASSERT_TRUE(data::BuscaFila(data::RsComprasFacturaTabla, "ComprasFacturaNumIndice", {42.0, "GS"}));
    EXPECT_EQ(data::RsComprasFacturaTabla->value("ComprasFacturaNumeroAsiento").toString(), "");
    // Taken back and saved, it still posts nothing.
    w->Grid1()->Select(2, E::ColBase);
    // The user's own way of taking an expense back: a double click on its row, in place of the
    // direct call to Recupera used elsewhere.
    emit w->Grid1()->DblClick();
    test::graba(*w->Rejilla());
    EXPECT_EQ(diario(), QStringList());
}

// A full stop typed in an amount is turned into the decimal comma, while in a text column such as
// the supplier's document it stays a full stop.
TEST_F(Ventana, ElSeparadorDeMilesEsDecimalEnLosImportes)
{
    auto w = abre();
    test::teclea(*w->Rejilla(), E::ColTipo, "7");
    for (const auto &[col, esperado] : {std::pair{int(E::ColBase), ","}, {int(E::ColSuDoc), "."}}) {
        w->Grid1()->setFocus();
        w->Grid1()->Select(1, col);
        // The key itself opens the cell's editor, so the character under test is the first in its
        // text.
        QTest::keyClick(w->Grid1(), Qt::Key_Period, Qt::NoModifier);
        ASSERT_TRUE(w->Grid1()->isEditing());
        EXPECT_EQ(w->Grid1()->EditText(), QString::fromLatin1(esperado)) << col;
        // Dropped without being accepted, so that the lone separator does not reach the cell and
        // the next column starts with no editor open.
        w->Grid1()->cancelEdit();
    }
}

TEST_F(Ventana, AlCerrarLaBarraRecuperaSuSerie)
{
    // Set up before the help is asked for: it records the launch, so the test can read which page
    // was requested.
    devices::LanzadorGrabador lanzador;
    auto w = abre();
    emit w->ActiveBar1()->ToolClick(QStringLiteral("Ayuda"));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\torv6b7d.htm");
    bool descargada = false;
    QObject::connect(w.get(), &GASTOS::Descargada, [&] { descargada = true; });
    emit w->ActiveBar1()->ToolClick(QStringLiteral("Salir"));
    EXPECT_TRUE(descargada);
    // Checked while the window object still exists, so the series comes back on leaving by the bar
    // and does not wait for the window to be destroyed.
    EXPECT_EQ(data::HerramientaBanda("CANAL")->Text(), "00");
}

} // namespace
