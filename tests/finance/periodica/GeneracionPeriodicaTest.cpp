// A periodic invoicing run over a fixture of due items: the documents it
// makes, the next due dates, and what a stopped, failed or overtaken run
// leaves due.
#include "EmpresaPeriodica.h"

#include "documents/motor/BancoDeCobro.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "finance/periodica/GeneracionPeriodica.h"
#include "support/FailingVfs.h"
#include "support/FilasGuardadas.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::finance;
using C = ColumnasVencimiento;

namespace {

// The document date that opciones() gives to a run. A constant keeps the expected headers
// independent of the clock, and it lies after the due dates the helper below inserts, the latest
// being 12/03/2026.
const QDate Hoy(2026, 3, 14);

// Monthly, quarterly, exempt, one-off, without period, ended, and a customer
// of which only the middle item is ticked.
void Vencimientos(test::EmpresaPeriodica &e)
{
    // The two digits after the date are the months of a period: "01" takes 31/01 to 28/02 and "03"
    // takes it to 30/04. The expected lines and due dates of several tests are worked out from
    // these rows, and vencimientos() and Pendientes repeat their order, so a change here has to be
    // carried to them.
    e.Item("0000000011", "MANT", 1, "31/01/2026", "01", 100);
    e.Item("0000000011", "ALQ", 2, "31/01/2026", "03", 300);
    e.Item("0000000011", "MANT", 5, "31/01/2026", "01", 100, "1", "28/02/2026"); // ended
    e.Item("0000000012", "MANT", 1, "15/02/2026", "01", 50);
    // The closing "3" is what makes this the one-off item: a run bills it without start or end and
    // then deletes its row. The next item also has no months but lacks the "3", so it is billed
    // and keeps its due date.
    e.Item("0000000012", "ALQ", 2, "01/03/2026", "", 20, "3");
    e.Item("0000000012", "MANT", 3, "05/03/2026", "", 40);
    e.Item("0000000013", "MANT", 1, "10/03/2026", "12", 80);
    e.Item("0000000013", "ALQ", 2, "11/03/2026", "06", 60);
    e.Item("0000000013", "MANT", 3, "12/03/2026", "12", 80);
}

// Runs the real search over the first quarter and adds the ticks a user would set. It reads the
// items as they stand at the call, so items have to be inserted first, and a change made
// afterwards is not in the list. With sinImporte true, items at price zero are listed too.
std::vector<VencimientoMarcado> lista(bool sinImporte = false)
{
    std::vector<VencimientoMarcado> v;
    for (const FilaVencimiento &f : BuscaVencimientos(QDate(2026, 1, 1), QDate(2026, 3, 31), sinImporte).filas) {
        // Gamma's first and last items are left unticked.
        const bool gamma = f[C::Cliente] == QLatin1String("0000000013");
        // Customers other than Gamma are ticked whole. For Gamma the line number is compared as
        // text, because the cells of a row are strings.
        v.push_back({f, !gamma || f[C::Linea] == QLatin1String("2")});
    }
    return v;
}

// Sets the document type and the date and leaves the rest at its defaults; tests that need a
// payment method, a bank or the sigue callback set them on the result. "FACT" makes invoices and
// "ALBA" delivery notes.
OpcionesGeneracion opciones(const char *tipo = "FACT")
{
    OpcionesGeneracion o;
    o.tipoDocumento = QString::fromLatin1(tipo);
    o.fecha = Hoy;
    return o;
}

// The stored lines: number, article, VAT, withholding, start and end.
QStringList lineas(dao::DatabaseRef &base, const char *tabla, const char *prefijo)
{
    QStringList r;
    const QString p = QString::fromLatin1(prefijo);
    // Field names differ between invoices and notes by their prefix alone, so one query serves
    // both: %1 is the prefix and %2 the table. Ordering by document and line lets the tests
    // compare whole lists.
    dao::RecordsetRef rs = base->OpenRecordset(
        QStringLiteral("SELECT %1Numero, %1CodArticulo, %1Iva, %1Irpf, %1Inicio, %1Fin FROM %2 ORDER BY %1Numero, %1Linea")
            .arg(p, QString::fromLatin1(tabla)),
        dao::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->MoveNext()) {
        // A null date becomes "-", which keeps a line that bills no period apart from one whose
        // period starts and ends on the same day.
        const auto fecha = [&rs](int i) {
            return rs->value(i).isNull() ? QStringLiteral("-") : rs->value(i).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        };
        // Numbers go through double, so a whole rate prints without decimals and a broken one with
        // a point: "21", but "26.2".
        r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(rs->value(0).toInt())
                 .arg(rs->value(1).toString())
                 .arg(rs->value(2).toDouble())
                 .arg(rs->value(3).toDouble())
                 .arg(fecha(4), fecha(5));
    }
    rs->Close();
    return r;
}

QStringList cabeceras()
{
    QStringList r;
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        QStringLiteral("SELECT FACTURANumero, FACTURANumcli, FACTURAFecha FROM FacturaTabla ORDER BY FACTURANumero"),
        dao::RecordsetType::Snapshot);
    // The date is taken as the text the field gives, with no formatting here, so the tests also
    // pin the dd/MM/yyyy form in which the header holds it.
    for (; !rs->eof(); rs->MoveNext())
        r << QStringLiteral("%1 %2 %3").arg(rs->value(0).toInt()).arg(rs->value(1).toString(), rs->value(2).toString());
    rs->Close();
    return r;
}

// Reads the due dates back in a set order: positions 0 and 1 are Alfa's, 2 to 4 Beta's and 5 to 7
// Gamma's. A row that is gone reads "borrado". The ended item is left out and is checked
// separately where it matters.
QStringList vencimientos()
{
    using E = test::EmpresaPeriodica;
    return {E::Vencimiento("0000000011", "MANT", 1), E::Vencimiento("0000000011", "ALQ", 2),
            E::Vencimiento("0000000012", "MANT", 1), E::Vencimiento("0000000012", "ALQ", 2),
            E::Vencimiento("0000000012", "MANT", 3), E::Vencimiento("0000000013", "MANT", 1),
            E::Vencimiento("0000000013", "ALQ", 2),  E::Vencimiento("0000000013", "MANT", 3)};
}

// The due dates as Vencimientos() inserts them, position by position as vencimientos() returns
// them. Tests compare against this list directly to show that nothing moved, or copy it and change
// the positions that should have moved.
const QStringList Pendientes = {"31/01/2026", "31/01/2026", "15/02/2026", "01/03/2026",
                                "05/03/2026", "10/03/2026", "11/03/2026", "12/03/2026"};

// The complete run that the stopped, failed and overtaken ones below are measured against: the
// same items, with nothing in the way.
TEST(GeneracionPeriodica, UnaFacturaPorClienteConSusPeriodosYLosVencimientosAvanzan)
{
    test::EmpresaPeriodica e;
    Vencimientos(e);
    const ResultadoGeneracion r = GeneraDocumentos(lista(), opciones());

    EXPECT_EQ(r.documentos, 3);
    EXPECT_FALSE(r.fallo);
    // The numbers follow the order of the list, which goes by customer, so Alfa gets 1, Beta 2 and
    // Gamma 3.
    EXPECT_EQ(r.primero, 1);
    EXPECT_EQ(r.ultimo, 3);
    EXPECT_EQ(cabeceras(), (QStringList{"1 0000000011 14/03/2026", "2 0000000012 14/03/2026", "3 0000000013 14/03/2026"}));
    // Six lines for nine items: the ended one is not listed and two of Gamma's are not ticked. A
    // line's end date is its start plus the item's months, 11/03 plus 6 giving 11/09, and Gamma's
    // line alone carries a withholding, 15.
    EXPECT_EQ(lineas(data::BaseFacturas, "FACTURASLineas", "FACTURAS2"),
              (QStringList{
                  "1 MANT 21 0 31/01/2026 28/02/2026",
                  "1 ALQ 21 0 31/01/2026 30/04/2026", // no surcharge outside its regime
                  "2 MANT 0 0 15/02/2026 15/03/2026", // exempt from VAT
                  "2 ALQ 0 0 - -",                    // a one-off item bills no period
                  "2 MANT 0 0 05/03/2026 05/03/2026", // no period: the same day
                  "3 ALQ 21 15 11/03/2026 11/09/2026",
              }));
    // The new due date is the end of the period just billed. Three kinds of item depart from that:
    // the one-off is deleted, the one without a period stays at 05/03/2026, and Gamma's two
    // unticked items keep their dates.
    EXPECT_EQ(vencimientos(), (QStringList{"28/02/2026", "30/04/2026", "15/03/2026", "borrado", "05/03/2026",
                                           "10/03/2026", "11/09/2026", "12/03/2026"}));
    EXPECT_EQ(test::EmpresaPeriodica::Vencimiento("0000000011", "MANT", 5), "31/01/2026"); // ended, not listed
    // A run that succeeds shows no message; the failing run further down has to show exactly one.
    EXPECT_TRUE(e.guion.Mensajes().isEmpty());
}

TEST(GeneracionPeriodica, AlbaranesYFacturasDifierenEnIvaExentoYPeriodosSinImporte)
{
    const struct {
        const char *tipo;
        const char *tabla, *prefijo;
        const char *linea;
    } casos[] = {
        // The invoice of an item without amount bills no period; the note does.
        {"FACT", "FACTURASLineas", "FACTURAS2", "1 MANT 0 0 - -"},
        {"ALBA", "ALBARANESLineas", "ALBARAN2", "1 MANT 21 0 15/02/2026 15/03/2026"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        test::EmpresaPeriodica e;
        // The price is zero, so the list has to be asked for with sinImporte true. With false the
        // search would leave the item out and no document would be made.
        e.Item("0000000012", "MANT", 1, "15/02/2026", "01", 0);
        const ResultadoGeneracion r = GeneraDocumentos(lista(true), opciones(c.tipo));
        EXPECT_EQ(r.documentos, 1);
        // Invoices and notes are kept in different databases, so the database has to be chosen
        // along with the table and prefix of the case.
        dao::DatabaseRef &base = QLatin1String(c.tipo) == QLatin1String("FACT") ? data::BaseFacturas : data::BaseAlbaranes;
        EXPECT_EQ(lineas(base, c.tabla, c.prefijo), QStringList{QString::fromLatin1(c.linea)});
        EXPECT_EQ(test::EmpresaPeriodica::Vencimiento("0000000012", "MANT", 1), "15/03/2026");
    }
}

// The surcharge depends on two things together: an article whose rate has one and a customer in
// that regime. The article and the price stay the same here and the regime alone changes.
TEST(GeneracionPeriodica, ElRecargoSoloLoPagaUnClienteEnSuRegimen)
{
    // Rate 1 is 21 % with no surcharge of its own; row 4 carries 21 % + 5,2 %.
    const struct {
        const char *regimen; // cliiva: 1 is the surcharge regime
        const char *linea;
        double recargo;
    } casos[] = {
        {"0", "1 MANT 21 0 31/01/2026 28/02/2026", 0},
        {"1", "1 MANT 26.2 0 31/01/2026 28/02/2026", 5.2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regimen);
        // A new company for each case, so that the document is number 1 again and its line is the
        // one line in the table.
        test::EmpresaPeriodica e;
        e.Cliente({{"CliCodigo", "0000000014"}, {"CliNombre", "Delta Comercio"}, {"CliFormaPagoCodigo", "0001"},
                   {"cliiva", c.regimen}});
        e.Item("0000000014", "MANT", 1, "31/01/2026", "01", 100);
        ASSERT_EQ(GeneraDocumentos(lista(), opciones()).documentos, 1);
        // In the regime the VAT field holds the sum, 21 + 5.2 = 26.2, and the surcharge is also
        // stored by itself in the field read next. Code that reads the VAT field has to know that
        // the surcharge is already inside it.
        EXPECT_EQ(lineas(data::BaseFacturas, "FACTURASLineas", "FACTURAS2"), QStringList{QString::fromLatin1(c.linea)});
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            QStringLiteral("SELECT FACTURAS2PorcenRecar FROM FACTURASLineas"), dao::RecordsetType::Snapshot);
        // Stops the test when no line was stored, since the read below needs a current row.
        ASSERT_FALSE(rs->eof());
        EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), c.recargo);
        rs->Close();
    }
}

// A method and a bank chosen for the run go onto the documents of both customers, whatever each
// customer has of its own.
TEST(GeneracionPeriodica, LaFormaDePagoYElBancoDeLaTandaCuandoSeEligen)
{
    test::EmpresaPeriodica e;
    e.Item("0000000011", "MANT", 1, "31/01/2026", "01", 100);
    e.Item("0000000012", "MANT", 1, "15/02/2026", "01", 50);
    OpcionesGeneracion o = opciones();
    o.formaPago = QStringLiteral("0015");
    o.banco = QStringLiteral("0049");
    // Two customers, two invoices. The checks below read the first row as Alfa's and the second as
    // Beta's, which holds because the numbers follow the order of the list.
    ASSERT_EQ(GeneraDocumentos(lista(), o).documentos, 2);

    // A transfer carries the bank's account: the chosen one for a customer
    // who pays by bank, the cash desk for one without an account.
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        QStringLiteral("SELECT FACTURANumFPAGO, FACTURACampoLibreTexto1 FROM FacturaTabla ORDER BY FACTURANumero"),
        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toString(), "0015");
    EXPECT_EQ(rs->value(1).toString(), "0049 1500 11 1234567890");
    rs->MoveNext();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).toString(), "0015");
    // Trimmed first, so a field filled with blanks counts as no account just as an empty one does.
    EXPECT_EQ(rs->value(1).toString().trimmed(), "");
    rs->Close();
    // The preassigned bank is shared state that outlives the run. A code left in it would decide
    // the bank of whatever document is filled next.
    EXPECT_TRUE(documents::BancoPreasignado().isEmpty()); // a document opened later chooses its own
}

TEST(GeneracionPeriodica, SinMarcasNoHaceNingunDocumento)
{
    test::EmpresaPeriodica e;
    Vencimientos(e);
    std::vector<VencimientoMarcado> v = lista();
    // The rows stay in the list and lose only their ticks, so the zero documents come from the
    // ticks and not from an empty list.
    for (VencimientoMarcado &m : v)
        m.marcado = false;
    const ResultadoGeneracion r = GeneraDocumentos(v, opciones());
    EXPECT_EQ(r.documentos, 0);
    // With no document made there is no first or last number, and both read 0.
    EXPECT_EQ(r.primero, 0);
    EXPECT_EQ(r.ultimo, 0);
    EXPECT_TRUE(cabeceras().isEmpty());
    EXPECT_EQ(vencimientos(), Pendientes);
}

TEST(GeneracionPeriodica, UnaTandaDetenidaAMitadDejaPendientesLosQueFaltan)
{
    test::EmpresaPeriodica e;
    Vencimientos(e);
    OpcionesGeneracion o = opciones();
    // The run asks this callback whether to go on, passing the documents made so far and the
    // number it will make, 3 for the three customers with ticks. It answers yes at 0 and no at 1,
    // so the run ends after Alfa's invoice.
    o.sigue = [](int hechos, int total) {
        EXPECT_EQ(total, 3);
        return hechos < 1;
    };
    const ResultadoGeneracion r = GeneraDocumentos(lista(), o);
    // A stop that was asked for is reported as detenida. What was made before it stays, and the
    // due dates of that customer have moved with it.
    EXPECT_TRUE(r.detenida);
    EXPECT_EQ(r.documentos, 1);
    EXPECT_EQ(cabeceras(), QStringList{"1 0000000011 14/03/2026"});
    // A copy, so the shared list stays as it is for the other tests. Alfa's two dates alone move;
    // Beta and Gamma stay due for a later run.
    QStringList esperados = Pendientes;
    esperados[0] = QStringLiteral("28/02/2026");
    esperados[1] = QStringLiteral("30/04/2026");
    EXPECT_EQ(vencimientos(), esperados);
}

TEST(GeneracionPeriodica, UnaFacturaQueNoSeGrabaNoMueveSusVencimientos)
{
    // Comes before the company is built, so the failing file layer is in place when the fixture
    // does its own set-up.
    test::FailingVfs::install();
    test::EmpresaPeriodica e;
    Vencimientos(e);
    // Queues the answer to the message box that the failure will show.
    e.guion.Responde(ui::vbOK);
    OpcionesGeneracion o = opciones();
    // The second invoice's commit fails on the customers' file.
    o.sigue = [](int hechos, int) {
        // The callback runs between documents. When it reports one document made, the first
        // invoice is complete, so the failure armed here strikes a write of the second. It goes on
        // returning true, so the run ends by the failure and not by a stop.
        if (hechos == 1)
            test::FailingVfs::failNext(QStringLiteral("Clientes.mdb"), test::FailingVfs::Op::Write);
        return true;
    };
    const ResultadoGeneracion r = GeneraDocumentos(lista(), o);
    // Disarmed before the checks, which read the same databases, and before other tests run.
    test::FailingVfs::clear();
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.documentos, 1);
    // The failure is in the customers' file, yet the second invoice must be missing from the
    // invoices' file too: a document and the due dates it bills are stored together or not at all.
    // Gamma has no invoice either, so the run ends at the first failure.
    EXPECT_EQ(cabeceras(), QStringList{"1 0000000011 14/03/2026"});
    EXPECT_EQ(lineas(data::BaseFacturas, "FACTURASLineas", "FACTURAS2").size(), 2);
    QStringList esperados = Pendientes;
    esperados[0] = QStringLiteral("28/02/2026");
    esperados[1] = QStringLiteral("30/04/2026");
    EXPECT_EQ(vencimientos(), esperados);
    // An assertion, because the next line reads the first message and needs it to exist.
    ASSERT_EQ(e.guion.Mensajes().size(), 1);
    EXPECT_TRUE(e.guion.Mensajes()[0].startsWith(QStringLiteral("No se ha podido grabar el documento.")));
}

TEST(GeneracionPeriodica, UnVencimientoFacturadoEntretantoNoSeFacturaDosVeces)
{
    test::EmpresaPeriodica e;
    Vencimientos(e);
    // The list is taken before the change below, so its row for Beta's first item still says
    // 15/02/2026 while the table will say 15/03/2026. That difference is what the run has to
    // notice.
    const std::vector<VencimientoMarcado> v = lista();
    // Another workstation invoices Beta's first item after the list was made.
    ASSERT_TRUE(data::BuscaFila(data::RsclientescycTabla, QStringLiteral("clientescyccodigoindice"),
                                {QStringLiteral("MANT"), QStringLiteral("0000000012"), 1.0}));
    // Edit works on the row the search above has made current, which is why a failed search stops
    // the test there.
    data::RsclientescycTabla->Edit();
    data::RsclientescycTabla->setValue(QStringLiteral("clientescycfecvcto"), QStringLiteral("15/03/2026"));
    data::RsclientescycTabla->Update();
    e.guion.Responde(ui::vbOK);

    const ResultadoGeneracion r = GeneraDocumentos(v, opciones());
    // Beta's invoice is refused as a whole because one of its items has moved, and the run stops
    // there. Alfa's, made before it, stays, and Gamma's is not made.
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.documentos, 1);
    EXPECT_EQ(cabeceras(), QStringList{"1 0000000011 14/03/2026"});
    // Beta's one-off item is still there; its moved item was not moved again.
    EXPECT_EQ(test::EmpresaPeriodica::Vencimiento("0000000012", "ALQ", 2), "01/03/2026");
    // Had the item been billed a second time, one more month would have taken it to 15/04/2026.
    EXPECT_EQ(test::EmpresaPeriodica::Vencimiento("0000000012", "MANT", 1), "15/03/2026");
}

// The order of choice the cases show: a preassigned bank that exists wins even against the payment
// method; without one a transfer takes the bank and other methods the cash desk; a preassigned
// code that matches nothing, "7777", falls back to the cash desk.
TEST(GeneracionPeriodica, ElBancoPreasignadoSeEligeYSinElLaCaja)
{
    test::EmpresaPeriodica e;
    // "0001" (Contado) is paid on the spot, as a document without a method
    // will be; "0015" by transfer.
    const struct {
        const char *preasignado;
        const char *formaPago;
        const char *elegido;
    } casos[] = {{"", "", "9999-CAJA-"},                          {"", "0001", "9999-CAJA-"},
                 {"", "0015", "0049-Banco del Turia-1234567890"}, {"9999", "0015", "9999-CAJA-"},
                 {"0049", "0001", "0049-Banco del Turia-1234567890"}, {"7777", "", "9999-CAJA-"},
                 {"7777", "0001", "9999-CAJA-"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.preasignado, c.formaPago).toStdString());
        // The in-memory controls are declared before the document built on them, so they are
        // destroyed after it.
        documents::DocumentoEnMemoria m;
        documents::Documento d(m);
        FijaCaja(d, QStringLiteral("cText8"), QString::fromLatin1(c.formaPago));
        // Set by hand, since the test fills the bank box by itself and does not go through
        // choosing a payment method.
        d.OpcionTransferencia = QLatin1String(c.formaPago) == QLatin1String("0015") ? 1 : 0;
        // The function returns a reference to the shared text, so assigning to the call sets it.
        // It has to be set before the box is filled.
        documents::BancoPreasignado() = QString::fromLatin1(c.preasignado);
        documents::PorqueBancoVoy(d);
        documents::PorqueBancoVoy(d); // filled afresh, never twice
        // The two entries are the cash desk and the one bank. After two calls, a box that was not
        // emptied first would hold four.
        EXPECT_EQ(m.Elementos(QStringLiteral("Combo2")).size(), 2);
        EXPECT_EQ(TextoCaja(d, QStringLiteral("Combo2")), QString::fromLatin1(c.elegido));
    }
    // Cleared so that the last case's "7777" does not reach documents filled by later tests.
    documents::BancoPreasignado().clear();
}

} // namespace

// What each row of the list bills is what its line of the document charges:
// units at the price, a price of more decimals rounded as the line rounds
// it, the green-dot levy of each unit; the run's total is the invoices'
// base.
TEST(GeneracionPeriodica, CadaFilaFacturaLoQueCobraSuLinea)
{
    test::EmpresaPeriodica e;
    e.Item("0000000011", "MANT", 1, "31/01/2026", "01", 12.5);
    e.Item("0000000011", "MANT", 2, "31/01/2026", "01", 0.333);
    e.Item("0000000011", "ALQ", 3, "31/01/2026", "01", 20);
    // Item() takes no units, so they are written straight to the table, before lista() reads it.
    // The line number is enough to find a row because the three items have different ones.
    for (const auto &[linea, unidades] : {std::pair{1.0, 2.0}, {2.0, 3.0}, {3.0, 4.0}})
        data::BaseClientes->Execute(QStringLiteral("UPDATE clientescyctabla SET clientescycunidades = ? WHERE "
                                                   "clientescylineas = ?"),
                                    {unidades, linea});
    const std::vector<VencimientoMarcado> v = lista();
    ASSERT_EQ(v.size(), 3u);
    // 2 × 12,50; 3 × 0,333 = 0,999 is 1,00; 4 × 20 and 4 × 0,25 of levy.
    QStringList totales, precios;
    for (const VencimientoMarcado &m : v) {
        totales << m.fila[C::Total];
        precios << m.fila[C::Precio];
    }
    // The totals are rounded and the prices are not: 0,333 stays in the row although its total is
    // 1. Both are text with a decimal comma.
    EXPECT_EQ(totales, (QStringList{"25", "1", "81"}));
    EXPECT_EQ(precios, (QStringList{"12,5", "0,333", "20"}));
    std::vector<FilaVencimiento> filas;
    // The totals function takes plain rows, so the ticks are stripped off first.
    for (const VencimientoMarcado &m : v)
        filas.push_back(m.fila);
    // 25 + 1 + 81 = 107, the same figure that the invoice header has to hold at the end of the
    // test.
    EXPECT_DOUBLE_EQ(TotalizaVencimientos(filas).total, 107);

    ASSERT_EQ(GeneraDocumentos(v, opciones()).documentos, 1);
    // The same amounts read back from the stored lines, with a decimal point: the unrounded price
    // 0.333 beside the rounded amount 1.
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas,
                                   QStringLiteral("SELECT FACTURAS2Cantidad, FACTURAS2Precio, FACTURAS2Importe FROM "
                                                  "FACTURASLineas ORDER BY FACTURAS2Linea")),
              (QStringList{"2|12.5|25", "3|0.333|1", "4|20|81"}));
    EXPECT_EQ(test::FilasGuardadas(data::BaseFacturas, QStringLiteral("SELECT FACTURASuma FROM FacturaTabla")),
              QStringList{"107"});
}

// A customer's representative earns on a periodic document's lines as on
// the same goods typed: one commission row per line at the rules' rate,
// invoices and delivery notes alike.
TEST(GeneracionPeriodica, ElRepresentanteDelClienteCobraComisionPorCadaLinea)
{
    const struct {
        const char *tipo;
        const char *kind;
    } casos[] = {{"FACT", "FACT"}, {"ALBA", "ALBA"}};
    // Both types must leave the same two rows; only the last field, the document type, differs
    // between them.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        test::EmpresaPeriodica e;
        // 5 % on everything, 8 % on the rentals.
        test::fila(data::RsREPTABLA, {{"REPCODIGO", "07"}, {"REPDESCRI", "Ana Soler"}, {"REPPORFIJA", 5.0}});
        // The rule for an article takes the place of the representative's general rate and is not
        // added to it: ALQ pays 8, not 13.
        test::fila(data::RsREPRENARTICLI, {{"REPRENARTICODIGO", "07"}, {"REPRENARTIARTI", "ALQ"},
                                           {"REPRENARTIDESCUEN", 8.0}});
        e.Item("0000000011", "MANT", 1, "31/01/2026", "01", 100);
        e.Item("0000000011", "ALQ", 2, "31/01/2026", "01", 300);
        e.Item("0000000012", "MANT", 1, "15/02/2026", "01", 50); // no representative: no row
        ASSERT_EQ(GeneraDocumentos(lista(), opciones(c.tipo)).documentos, 2);
        // The rental's sale leaves its levy out, as every commission does.
        EXPECT_EQ(test::FilasGuardadas(data::BaseComisiones,
                                       QStringLiteral("SELECT COMIDOCUMENTO, COMILINEA, COMIARTICULO, COMIREPRESENTANTE, "
                                                      "COMICOMISION, COMIIMPCOMISION, COMIPRECIOVENTA, "
                                                      "COMISIONESDOCUMENTO FROM COMISIONESTAB ORDER BY COMIDOCUMENTO, "
                                                      "COMILINEA")),
                  (QStringList{QStringLiteral("1|1|MANT|07|5|5|100|%1").arg(QLatin1String(c.kind)),
                               QStringLiteral("1|2|ALQ|07|8|24|300|%1").arg(QLatin1String(c.kind))}));
    }
}
