/*
 * Tests the move of sales documents from one series to another, both through direct calls to
 * CambiaSerieDocumento and through the asiscambio window, driven by its combos, side bar and grid.
 * The fixture creates a company in a fresh folder and opens its databases as global handles; the
 * tests insert rows, run the move and read headers, lines and counters back. Answers to dialogs
 * are queued in dialogos before EMPEZAR is clicked. The last two tests are two halves of one
 * scenario: the second builds a company, runs the first in a child process that is killed midway,
 * and then finishes the job itself.
 */
#include "data/CierraBases.h"
#include "data/companias/ExportTxt.h"
#include "data/companias/RecibosCartera.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "exchange/series/TrasladoSeries.h"
#include "exchange/series/asiscambio.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/EstadoSesion.h"
#include "tests/support/Cortes.h"
#include "tests/support/FailingVfs.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "tests/support/TestEnv.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>

using namespace torvex;
using namespace torvex::data;
using namespace torvex::exchange;

namespace {

// Values bind to the question marks by position, so the order in p must follow the column list of
// the statement.
void ejecuta(dao::DatabaseRef &b, const QString &sql, const dao::Params &p)
{
    b->Execute(sql, p);
}

// "number:series" of every header, and of every line, of a kind's tables.
QStringList filas(dao::DatabaseRef &b, const char *tabla, const char *prefijo)
{
    QStringList t;
    // Sorting by number and then series makes the result independent of the order in which rows
    // were written, so tests can compare whole lists. The number sorts as a number, 9 before 10.
    dao::RecordsetRef rs = b->OpenRecordset(QStringLiteral("SELECT %1Numero, %1Canal FROM %2 ORDER BY %1Numero, %1Canal")
                                                .arg(QLatin1String(prefijo), QLatin1String(tabla)),
                                            dao::RecordsetType::Snapshot);
    // The number goes through arg() as a double, which prints 1 and not 1.0, giving entries such
    // as "1:AB".
    for (; !rs->eof(); rs->MoveNext())
        t << QStringLiteral("%1:%2").arg(rs->value(0).toDouble()).arg(rs->value(1).toString());
    rs->Close();
    return t;
}

double contador(const char *campo, const char *serie)
{
    // A column name cannot be a bound parameter, so campo is put into the SQL text, while the
    // series is bound as a value.
    dao::RecordsetRef rs = BaseContadores->OpenRecordset(
        QStringLiteral("SELECT %1 FROM ContadorTabla WHERE IdContador = ?").arg(QLatin1String(campo)),
        dao::RecordsetType::Snapshot, {QString::fromLatin1(serie)});
    // The first row is read without testing eof(), so serie has to be one that ContadorTabla
    // holds.
    const double n = rs->value(0).toDouble();
    rs->Close();
    return n;
}

// The database handles, the session and the failing file layer are global to the process. SetUp
// therefore starts by closing whatever is open, and TearDown leaves nothing armed or open for the
// next test.
class TrasladoSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This goes in before any database is opened, because an SQLite connection takes its file
        // layer at the moment it opens.
        test::FailingVfs::install();
        CIERRABASES();
        FijaBarraPrincipal(nullptr);
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        // The creators and openers below take no arguments, so the folder and the year have to be
        // in the session before they run. The folder carries its final slash, as it does wherever
        // this file sets it.
        sesion().CarpetaEmpresa = test::freshDir(QStringLiteral("emp")) + QStringLiteral("/");
        sesion().EjercicioActivo = QStringLiteral("2026");
        // A braced list in a range-for deduces a single element type, so a function added here
        // must have the same signature as the others. All files are created before the first one
        // is opened.
        for (auto crea : {CreaBDContadores, CreaBDPresupuestos, CreaBDPedidos, CreaBDAlbaranes, CreaBDFacturas,
                          CreaBDRecibosCartera, CreaBDExportTxt})
            crea();
        for (auto abre : {AbreBDContadores, AbreBDPresupuestos, AbreBDPedidos, AbreBDAlbaranes, AbreBDFacturas,
                          AbreBDRecibosCartera, AbreBDExportTxt})
            abre();
        // A fatal failure here keeps the test body from running, though TearDown still does, so a
        // body can use the handles without checking them.
        ASSERT_TRUE(BasePedidos.isSet() && BaseFacturas.isSet() && BaseContadores.isSet());
    }
    void TearDown() override
    {
        // The window goes first, while the databases it works on are still open.
        ventana.reset();
        // Cleared before closing, so that a write failure armed by a test does not hit the closing
        // of the files.
        test::FailingVfs::clear();
        CIERRABASES();
    }

    static void pedido(double n, const char *serie, std::initializer_list<double> docuVa)
    {
        ejecuta(BasePedidos,
                QStringLiteral("INSERT INTO PedidosTabla (PEDIDOSNumero, PEDIDOSCanal, PEDIDOSNombrecli, PEDIDOSFecha) "
                               "VALUES (?, ?, ?, ?)"),
                {n, QString::fromLatin1(serie), QStringLiteral("Cliente %1").arg(n), QStringLiteral("02/03/2026")});
        // Incremented before use, so lines are numbered from 1.
        int linea = 0;
        for (double va : docuVa)
            ejecuta(BasePedidos,
                    QStringLiteral("INSERT INTO PEDIDOSLineas (PEDIDOS2Numero, PEDIDOS2Linea, PEDIDOS2Canal, PEDIDOS2DocuVa) "
                                   "VALUES (?, ?, ?, ?)"),
                    {n, ++linea, QString::fromLatin1(serie), va});
    }
    // Writes an invoice with exactly one line. An empty asiento stands for an invoice with no
    // accounting entry; the tests pass a number to make it a posted one.
    static void factura(double n, const char *serie, const char *asiento = "")
    {
        ejecuta(BaseFacturas,
                QStringLiteral("INSERT INTO FacturaTabla (FACTURANumero, FACTURACanal, FACTURANombrecli, FACTURAFecha, "
                               "FACTURANumeroAsiento) VALUES (?, ?, ?, ?, ?)"),
                {n, QString::fromLatin1(serie), QStringLiteral("Cliente %1").arg(n), QStringLiteral("03/03/2026"),
                 QString::fromLatin1(asiento)});
        ejecuta(BaseFacturas,
                QStringLiteral("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal) VALUES (?, 1, ?)"),
                {n, QString::fromLatin1(serie)});
    }

    static void albaran(double n, const char *serie, int lineas)
    {
        ejecuta(BaseAlbaranes,
                QStringLiteral("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANNombrecli, "
                               "ALBARANFecha) VALUES (?, ?, ?, ?)"),
                {n, QString::fromLatin1(serie), QStringLiteral("Cliente %1").arg(n), QStringLiteral("02/03/2026")});
        for (int l = 1; l <= lineas; ++l)
            ejecuta(BaseAlbaranes,
                    QStringLiteral("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, "
                                   "ALBARAN2DocuVa) VALUES (?, ?, ?, 0)"),
                    {n, l, QString::fromLatin1(serie)});
        // Its stock trace, which hangs on it.
        ejecuta(BaseAlbaranes,
                QStringLiteral("INSERT INTO RastroDocumento (RastroNumero, RastroCanal, RastroLineas) "
                               "VALUES (?, ?, ?)"),
                {n, QString::fromLatin1(serie), QStringLiteral("traza %1").arg(n)});
    }
    // Opens the same seven files as SetUp, for tests that have closed those and pointed the
    // session at another folder. The files must already exist there.
    static void abreFicheros()
    {
        for (auto abre : {AbreBDContadores, AbreBDPresupuestos, AbreBDPedidos, AbreBDAlbaranes, AbreBDFacturas,
                          AbreBDRecibosCartera, AbreBDExportTxt})
            abre();
    }
    // The window's run on every delivery note of series 00, to AB: the
    // numbers it listed.
    QStringList trasladaTodos()
    {
        abre();
        elige("Albaran", "00", "AB");
        pulsa("LEE");
        // Taken before the move, since this is what the caller wants to compare: the notes that
        // were still in 00 when the list was read.
        const QStringList listados = columna(2);
        pulsa("TODO");
        // Queued before the click, because the run and its dialogs happen inside pulsa.
        dialogos.Responde(ui::vbOK);
        pulsa("EMPEZAR");
        return listados;
    }

    // Replaces any earlier window with a new one. The grid pointer has to be looked up again each
    // time, as the old grid is destroyed with its window.
    void abre()
    {
        ventana = std::make_unique<asiscambio>();
        reja = ventana->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
    }
    QComboBox *lista(const char *nombre) const { return ventana->findChild<QComboBox *>(QString::fromLatin1(nombre)); }
    // The series are chosen by the code stored as item data, since the visible text also has the
    // name: "00" finds the entry "00 No utiliza series". A code that is not in the list gives
    // index -1 and leaves the combo with no selection.
    void elige(const char *kind, const char *origen, const char *destino)
    {
        lista("Combo1")->setCurrentText(QString::fromLatin1(kind));
        lista("Combo2")->setCurrentIndex(lista("Combo2")->findData(QString::fromLatin1(origen)));
        lista("Combo3")->setCurrentIndex(lista("Combo3")->findData(QString::fromLatin1(destino)));
    }
    void pulsa(const char *clave)
    {
        auto *barra = ventana->findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        barra->ClickItem(barra->FindItem(QString::fromLatin1(clave)));
    }
    // Starts at row 1 because row 0 is the heading, so a grid with nothing listed gives an empty
    // list. The tests read the customer name in column 0, the number in column 2 and the tick in
    // column 3.
    QStringList columna(int col) const
    {
        QStringList t;
        for (int r = 1; r < reja->Rows(); ++r)
            t << reja->TextMatrix(r, col);
        return t;
    }

    // Gives the queued answers and records what was said, so no test stops at a dialog. Declared
    // before ventana, it is destroyed after it.
    ui::DialogosGuion dialogos;
    std::unique_ptr<asiscambio> ventana;
    // Belongs to the window; valid only while the ventana it was looked up in is alive.
    ui::FlexGrid *reja = nullptr;
};

TEST_F(TrasladoSeriesTest, OpensOnDeliveryNotesWithTheSeriesByNameAndNothingListed)
{
    abre();
    EXPECT_EQ(lista("Combo1")->currentText(), QStringLiteral("Albaran"));
    // The order is by name, not by code: 00 comes third because its name begins with N, between
    // Gastos and Proformas.
    const QStringList esperadas{"AB Abonos", "GS Gastos", "00 No utiliza series", "PR Proformas"};
    for (const char *n : {"Combo2", "Combo3"}) {
        QStringList entradas;
        for (int i = 0; i < lista(n)->count(); ++i)
            entradas << lista(n)->itemText(i);
        EXPECT_EQ(entradas, esperadas);
        EXPECT_EQ(lista(n)->currentIndex(), 0);
    }
    // One row is the heading alone: opening the window reads nothing until LEE is clicked.
    EXPECT_EQ(reja->Rows(), 1);
    // A one-letter code is padded on the left to two characters, so "A" with "Una" gives " A Una"
    // and the names line up with those of two-letter codes.
    EXPECT_EQ(SerieContador({QStringLiteral("A"), QStringLiteral("Una")}).Entrada(), QStringLiteral(" A Una"));
}

// Four orders cover the cases: 1 moves although it is listed twice, 2 is not listed for lack of
// lines, 4 in 00 is refused because AB already has a 4, and that 4 in AB must stay untouched.
TEST_F(TrasladoSeriesTest, OrdersMoveWithTheirLinesAndTheTargetCounterFollows)
{
    pedido(1, "00", {0, 5}); // partly served: listed once per link value
    pedido(2, "00", {});     // no lines: not listed
    pedido(4, "00", {0});
    pedido(4, "AB", {0});    // number taken in the target series
    abre();
    elige("Pedido", "00", "AB");
    pulsa("LEE");
    // Order 1 has links 0 and 5, two different values, hence two rows; order 4 has one. With the
    // heading that makes the four grid rows checked further down.
    EXPECT_EQ(columna(2), (QStringList{"1", "1", "4"}));
    EXPECT_EQ(columna(0), (QStringList{"Cliente 1", "Cliente 1", "Cliente 4"}));
    // Row 2 is order 1 with link 5. Row 1 is the same order with link 0 and keeps the normal
    // colours, so the marking belongs to the row and not to the whole order.
    EXPECT_EQ(reja->CellBackColor(2, 1), QColor(255, 0, 0)); // the served line's row
    EXPECT_EQ(reja->CellForeColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(reja->CellBackColor(1, 1), QColor(Qt::white));

    pulsa("TODO");
    dialogos.Responde(ui::vbOK);
    pulsa("EMPEZAR");
    // Order 4 appears in both series, as before the run: the refusal neither merges nor
    // overwrites.
    EXPECT_EQ(filas(BasePedidos, "PedidosTabla", "PEDIDOS"), (QStringList{"1:AB", "2:00", "4:00", "4:AB"}));
    EXPECT_EQ(filas(BasePedidos, "PEDIDOSLineas", "PEDIDOS2"), (QStringList{"1:AB", "1:AB", "4:00", "4:AB"}));
    // The AB counter rises from 0 to 1, the number that moved. The refused 4 does not raise it,
    // and the counter of 00 is left alone.
    EXPECT_EQ(contador("EmpNumPedidoVentas", "AB"), 1);
    EXPECT_EQ(contador("EmpNumPedidoVentas", "00"), 0);
    // Order 1 was ticked on both its rows, yet the single message speaks only of order 4: the
    // second row of an order already moved is not reported as a failure.
    ASSERT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_EQ(dialogos.Mensajes().first(),
              QStringLiteral("Estos documentos no se han trasladado:\nPedido 4: el número ya existe en la serie AB\n\n"
                             "Pedido 4: elija otra serie destino, o traslade antes a otra serie el documento de ese "
                             "número de la serie AB."));
    // The list stays until read again; moving again finds order 1 gone.
    EXPECT_EQ(reja->Rows(), 4);
    dialogos.Responde(ui::vbOK);
    pulsa("EMPEZAR");
    EXPECT_EQ(filas(BasePedidos, "PedidosTabla", "PEDIDOS"), (QStringList{"1:AB", "2:00", "4:00", "4:AB"}));
    pulsa("LEE");
    EXPECT_EQ(columna(2), QStringList{"4"});
    EXPECT_TRUE(dialogos.Errores().isEmpty());
}

TEST_F(TrasladoSeriesTest, TicksInvertOnlyWithTwoOrMoreDocuments)
{
    pedido(1, "00", {0});
    abre();
    elige("Pedido", "00", "AB");
    pulsa("LEE");
    pulsa("TODO");
    EXPECT_EQ(reja->CellChecked(1, 3), ui::FlexGrid::Unchecked);
    // The new order shows only after LEE is clicked again, as the grid is not tied to the table.
    pedido(2, "00", {0});
    pulsa("LEE");
    // Starting with one tick on and one off tells reversing apart from ticking everything: row 1
    // must end off and row 2 on.
    reja->setCellChecked(ui::CellRange(1, 3), ui::FlexGrid::Checked);
    pulsa("TODO");
    EXPECT_EQ(reja->CellChecked(1, 3), ui::FlexGrid::Unchecked);
    EXPECT_EQ(reja->CellChecked(2, 3), ui::FlexGrid::Checked);
}

TEST_F(TrasladoSeriesTest, APostedInvoiceStaysWhereItIs)
{
    // Each of the four invoices tests one sign of being posted: 7 has none, 8 has an entry number,
    // 9 gets a row in ACUCARTERATABLA and 10 gets a row in the VAT export table.
    factura(7, "00");
    factura(8, "00", "0000012");
    factura(9, "00");
    factura(10, "00");
    ejecuta(BaseRecibosCartera,
            QStringLiteral("INSERT INTO ACUCARTERATABLA (ACUCARTERAEJERCICIO, ACUCARTERALADO, ACUCARTERAFACTURA, "
                           "ACUCARTERACANAL) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("2026"), QStringLiteral("V"), 9.0, QStringLiteral("00")});
    // The fields are set by position. Positions 1 and 3 receive the number and the series, which
    // tie this row to invoice 10 of series 00.
    RsEXPORTXTTABLAIVA->AddNew();
    RsEXPORTXTTABLAIVA->setValue(0, QStringLiteral("iva 10"));
    RsEXPORTXTTABLAIVA->setValue(1, 10.0);
    RsEXPORTXTTABLAIVA->setValue(3, QStringLiteral("00"));
    RsEXPORTXTTABLAIVA->Update();

    struct Caso {
        double numero;
        Traslado esperado;
    };
    // The order of the cases matters. Invoice 7 comes first and moves to PR; when it is asked for
    // again at the end it is no longer in 00, so the answer is NoEsta.
    for (const Caso &c : {Caso{7, Traslado::Hecho}, Caso{8, Traslado::Contabilizada},
                          Caso{9, Traslado::Contabilizada}, Caso{10, Traslado::Contabilizada},
                          Caso{7, Traslado::NoEsta}}) {
        SCOPED_TRACE(c.numero);
        // The kind is given in lower case with spaces around it, so this also checks that neither
        // case nor outer spaces matter.
        EXPECT_EQ(CambiaSerieDocumento(QStringLiteral(" factura "), c.numero, QStringLiteral("00"), QStringLiteral("PR")),
                  c.esperado);
    }
    EXPECT_EQ(filas(BaseFacturas, "FacturaTabla", "FACTURA"), (QStringList{"7:PR", "8:00", "9:00", "10:00"}));
    EXPECT_EQ(filas(BaseFacturas, "FACTURASLineas", "FACTURAS2"), (QStringList{"7:PR", "8:00", "9:00", "10:00"}));
    // Only invoice 7 reached PR, so its counter stands at 7 and not at 10.
    EXPECT_EQ(contador("EmpNumFacturaVentas", "PR"), 7);
}

// Invoices in the books, ticked and moved in the window: each stays, the
// list says why, and then what to do to have one like it in the target
// series, once for the invoices it fits. A deletion takes the entry and the
// receipts with it, so it is offered unless the receipts have collections
// (or are in a remittance), and while the company keeps its posted invoices
// only once allowed there; a return that cancels it is offered always.
TEST_F(TrasladoSeriesTest, APostedInvoiceStaysAndTheListSaysWhatToDoInstead)
{
    // Invoice 8 is posted by its entry number, 9 is held by a collection of 50 on its receipts,
    // and 10 by a receipt in the portfolio. None of them may move, but the advice for 9 differs
    // from that for the other two.
    factura(8, "00", "0000012");
    factura(9, "00");
    factura(10, "00");
    ejecuta(BaseRecibosCartera,
            QStringLiteral("INSERT INTO RECIBOSLIQUIDADOS (LIQUIEJERCICIO, LIQUILADO, LIQUIFACTURA, LIQUICANAL, "
                           "LIQUIIMPORTE) VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("2026"), QStringLiteral("V"), 9.0, QStringLiteral("00"), 50.0});
    ejecuta(BaseRecibosCartera,
            QStringLiteral("INSERT INTO ACUCARTERATABLA (ACUCARTERAEJERCICIO, ACUCARTERALADO, ACUCARTERAFACTURA, "
                           "ACUCARTERACANAL) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("2026"), QStringLiteral("V"), 10.0, QStringLiteral("00")});
    const QString porQue = "Estos documentos no se han trasladado:\n"
                           "Factura 10: tiene sus recibos en la cartera\n"
                           "Factura 8: está contabilizada (asiento 0000012)\n"
                           "Factura 9: sus recibos tienen cobros\n\n";
    // The advice is built from pieces because both cases use the same two remedies and change only
    // their order and the condition on deleting.
    const QString borrandola = "elimínela en Ventas → Facturas → Emisión de facturas con la serie 00 en la barra "
                               "principal (su asiento y sus recibos se van con ella) y hágala de nuevo en la serie PR";
    const QString conDevolucion =
        "anúlela con una devolución (Ventas → Devoluciones de Clientes) y hágala de nuevo en la serie PR";
    // Invoice 9 has a sentence of its own, the same in both cases, since deletion is not offered
    // for it whatever bloqueo says.
    const QString conCobros = "Factura 9: una factura cuyos recibos tienen cobros o están en una remesa no se elimina; "
                              "para tener una factura así en la serie PR, " + conDevolucion + ".";
    const struct {
        // With 0, deletion is offered first and the return second. With 1, the return comes first
        // and deletion follows, tied to the permission that must be granted beforehand.
        int bloqueo; // the company keeps its posted invoices
        QString dice;
    } casos[] = {
        {0, porQue + "Factura 10, 8: para tener una factura así en la serie PR, " + borrandola + ", o " +
                conDevolucion + ".\n" + conCobros},
        {1, porQue + "Factura 10, 8: para tener una factura así en la serie PR, " + conDevolucion +
                "; o, una vez permitido en Archivo → Empresas, pestaña Propiedades, apartado Ventas, «Permitir "
                "modificar facturas contabilizadas», " + borrandola + ".\n" + conCobros},
    };
    // This setting is global and would carry over into other tests. The restore is registered, not
    // written at the end of the body, because a failed ASSERT leaves the body early; antes is
    // captured by value as the body may be gone by then.
    const int antes = session::estado().BloqueoFacturasVenta;
    test::alTerminar([antes] { session::estado().BloqueoFacturasVenta = antes; });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bloqueo);
        session::estado().BloqueoFacturasVenta = c.bloqueo;
        abre();
        elige("Factura", "00", "PR");
        pulsa("LEE");
        // The window lists the numbers as text would sort, 10 before 8, and the expected messages
        // follow that order. The table check further down sorts them as numbers.
        ASSERT_EQ(columna(2), (QStringList{"10", "8", "9"}));
        pulsa("TODO");
        // Drops the message of the previous case; otherwise the second pass would find two and the
        // count of one would fail.
        dialogos.Limpia();
        dialogos.Responde(ui::vbOK);
        pulsa("EMPEZAR");
        ASSERT_EQ(dialogos.Mensajes().size(), 1);
        // Compared as std::string so that a mismatch prints as readable text.
        EXPECT_EQ(dialogos.Mensajes().first().toStdString(), c.dice.toStdString());
        EXPECT_EQ(dialogos.Ultima().icono, ui::vbExclamation);
        // Nothing has moved, which is also why the second case can start from the same rows.
        EXPECT_EQ(filas(BaseFacturas, "FacturaTabla", "FACTURA"), (QStringList{"8:00", "9:00", "10:00"}));
        EXPECT_TRUE(dialogos.Errores().isEmpty());
    }
}

TEST_F(TrasladoSeriesTest, SameSeriesAndHeaderOnlyQuotationsAndAFailedCommitLeaveThingsWhole)
{
    // Only a header is inserted. The same quotation 3 serves the three steps of the test, so each
    // step relies on the previous one having left it in series 00.
    ejecuta(BasePresupuestos,
            QStringLiteral("INSERT INTO PresupuestoTabla (PRECOMNumero, PRECOMCanal) VALUES (?, ?)"),
            {3.0, QStringLiteral("00")});
    // The same series: nothing changes, not even the counter.
    EXPECT_EQ(CambiaSerieDocumento(QStringLiteral("PRESUPUESTO"), 3, QStringLiteral("00"), QStringLiteral("00")),
              Traslado::Hecho);
    EXPECT_EQ(contador("EmpNumPresupuestoVentas", "00"), 0);

    // The counters file cannot be written: the quotation stays in its series.
    test::FailingVfs::failAlways(QStringLiteral("Contadortmp2026.mdb"), test::FailingVfs::Op::Write);
    // The move writes both the quotations file and the counters file. A failure in the second has
    // to undo the first, or the quotation would sit in GS with a counter that does not know of it.
    QString error;
    EXPECT_EQ(CambiaSerieDocumento(QStringLiteral("PRESUPUESTO"), 3, QStringLiteral("00"), QStringLiteral("GS"), &error),
              Traslado::Fallo);
    EXPECT_FALSE(error.isEmpty());
    // The failure has to be lifted before the next move, which must be able to write the counters.
    test::FailingVfs::clear();
    EXPECT_EQ(filas(BasePresupuestos, "PresupuestoTabla", "PRECOM"), QStringList{"3:00"});
    EXPECT_EQ(contador("EmpNumPresupuestoVentas", "GS"), 0);

    // A quotation without lines moves its header alone.
    EXPECT_EQ(CambiaSerieDocumento(QStringLiteral("PRESUPUESTO"), 3, QStringLiteral("00"), QStringLiteral("GS")),
              Traslado::Hecho);
    EXPECT_EQ(filas(BasePresupuestos, "PresupuestoTabla", "PRECOM"), QStringList{"3:GS"});
    EXPECT_EQ(contador("EmpNumPresupuestoVentas", "GS"), 3);
}

// The child's part: the run on the company the test made.
const char *const VariableTraslado = "TORVEX_TRASLADO_CORTADO_EMPRESA";
// Does its work only when the parent test passes a folder in the environment variable; in an
// ordinary run it skips itself.
TEST_F(TrasladoSeriesTest, TrabajoDelPuestoCortado)
{
    const QString carpeta = qEnvironmentVariable(VariableTraslado);
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by TrasladoSeriesTest.CortadoTrasElPrimeroLaOtraPasadaMueveLosOtrosDos";
    // SetUp has already opened a company of its own, so its files are closed before the session is
    // pointed at the parent's folder.
    CIERRABASES();
    sesion().CarpetaEmpresa = carpeta + u'/';
    abreFicheros();
    // The returned list is not used: the process is expected to be killed inside this call.
    trasladaTodos();
}

// Three delivery notes ticked, the run killed for real just after the
// first one's unit committed: each note whole in one series or the other.
TEST_F(TrasladoSeriesTest, CortadoTrasElPrimeroLaOtraPasadaMueveLosOtrosDos)
{
    const QString base = test::freshDir(QStringLiteral("corte"));
    const QString carpeta = base + QStringLiteral("/empresa");
    QDir().mkpath(carpeta);
    CIERRABASES();
    sesion().CarpetaEmpresa = carpeta + u'/';
    for (auto crea : {CreaBDContadores, CreaBDPresupuestos, CreaBDPedidos, CreaBDAlbaranes, CreaBDFacturas,
                      CreaBDRecibosCartera, CreaBDExportTxt})
        crea();
    abreFicheros();
    // Notes 1, 2 and 3 get 2, 3 and 4 lines, so a note split between two series would show in the
    // line counts.
    for (double n : {1, 2, 3})
        albaran(n, "00", int(n) + 1);
    // The child opens these same files, so this process lets go of them first.
    CIERRABASES();

    // Each note's unit commits through a super-journal of its own (its sync,
    // then its removal): killed at the second one's sync.
    test::Cortes corte;
    corte.carpeta = base;
    corte.sobre = QStringLiteral(".MDB-mj");
    corte.pasos = test::freshDir(QStringLiteral("pasos")) + QStringLiteral("/pasos.txt");
    // The watched steps count as 1, sync for note 1; 2, its removal; 3, sync for note 2. Dying at
    // 3 leaves the first unit complete and the second one not yet committed.
    corte.muereEn = 3;
    {
        const std::unique_ptr<QProcess> p = test::ArrancaConCortes(
            QStringLiteral("TrasladoSeriesTest.TrabajoDelPuestoCortado"), corte, {{VariableTraslado, carpeta}});
        ASSERT_TRUE(p->waitForFinished(120000));
        // A normal exit would mean the run ended without reaching the third step, and the checks
        // below would prove nothing. The child's output and the steps written are shown to explain
        // it.
        ASSERT_EQ(p->exitStatus(), QProcess::CrashExit)
            << p->readAllStandardOutput().toStdString() << test::PasosEscritos(corte).join(u'\n').toStdString();
    }
    // Killed where it was meant to be: the first unit's super-journal synced
    // and removed, the second's about to be synced.
    {
        const QStringList pasos = test::PasosEscritos(corte);
        ASSERT_EQ(pasos.size(), 3) << pasos.join(u'\n').toStdString();
        // Each step reads as its count, the operation and the path. Taking everything from the
        // third field on keeps a path whole even if it contains spaces.
        const QString primero = pasos[0].section(u' ', 2), segundo = pasos[2].section(u' ', 2);
        EXPECT_EQ(pasos[0].section(u' ', 1, 1), QStringLiteral("fsync"));
        EXPECT_EQ(pasos[1], QStringLiteral("2 delete ") + primero);
        EXPECT_EQ(pasos[2].section(u' ', 1, 1), QStringLiteral("fsync"));
        // Two different journal names show that each note has its own unit, not one unit for the
        // whole run.
        EXPECT_NE(primero, segundo);
    }

    // The next opening: nothing said, nothing refused; the list shows which is where.
    EXPECT_FALSE(HerramientaCortadaEn(carpeta + u'/').has_value());
    abreFicheros();
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(filas(BaseAlbaranes, "AlbaranesTabla", "ALBARAN"), (QStringList{"1:AB", "2:00", "3:00"}));
    // Two lines in AB and three and four in 00: the lines agree with the headers, and so do the
    // traces and the counter below.
    EXPECT_EQ(filas(BaseAlbaranes, "ALBARANESLineas", "ALBARAN2"),
              (QStringList{"1:AB", "1:AB", "2:00", "2:00", "2:00", "3:00", "3:00", "3:00", "3:00"}));
    EXPECT_EQ(filas(BaseAlbaranes, "RastroDocumento", "Rastro"), (QStringList{"1:AB", "2:00", "3:00"}));
    EXPECT_EQ(contador("EmpNumAlbaranVentas", "AB"), 1);

    // Ticked again: the list shows the two left in 00, and only they move.
    EXPECT_EQ(trasladaTodos(), (QStringList{"2", "3"}));
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join(u'\n').toStdString();
    EXPECT_EQ(filas(BaseAlbaranes, "AlbaranesTabla", "ALBARAN"), (QStringList{"1:AB", "2:AB", "3:AB"}));
    EXPECT_EQ(filas(BaseAlbaranes, "ALBARANESLineas", "ALBARAN2"),
              (QStringList{"1:AB", "1:AB", "2:AB", "2:AB", "2:AB", "3:AB", "3:AB", "3:AB", "3:AB"}));
    EXPECT_EQ(filas(BaseAlbaranes, "RastroDocumento", "Rastro"), (QStringList{"1:AB", "2:AB", "3:AB"}));
    // The counter goes on from 1 to 3, as if the run had not been interrupted.
    EXPECT_EQ(contador("EmpNumAlbaranVentas", "AB"), 3);
    EXPECT_EQ(contador("EmpNumAlbaranVentas", "00"), 0);
}

} // namespace
