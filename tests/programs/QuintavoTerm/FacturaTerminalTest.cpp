/*
 * Tickets are stored through the till's own code, handed to the invoice window through the shared
 * terminal state, and the outcome is read back with plain SQL: numbers, totals, links between
 * ticket and invoice, ledger entries and cash counts. The fixtures build on one another: the first
 * seeds one till and its counters, the second prices lines as typed and stores them paid, and the
 * third adds a cash session with counts and closings. Dialog answers are queued in advance, so the
 * order of the Responde calls has to follow the order of the questions. The last two tests work as
 * a pair, where one runs the other in separate processes on the same data folder.
 */
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/GanchosFacturaTerminal.h"
#include "pos/facturaterminal/CONFIGURADORTERMINAL.h"
#include "pos/formatos/FormatoTicket.h"

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/Bloqueos.h"
#include "data/companias/Empresas.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/Contadores.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Clientes.h"
#include "data/sesion/Cajas.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "platform/core/Reloj.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/core/Sesion.h"
#include "data/CierraBases.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "data/companias/Operaciones.h"
#include "pos/terminal/CierreCaja.h"
#include "pos/terminal/LineasTicket.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/TerminalPrueba.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "support/PuestosALaVez.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

using namespace torvex;
using namespace torvex::quintavo;

namespace {

// Till 0001 bills in series T1, whose last invoice is 41; its default
// customer 0000000001 posts to 4300000001. Tickets are stored on 15/06/2026.
class FacturaTerminal : public test::TerminalPrueba
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because everything below writes through the recordsets and
        // databases of the data layer, which it has to leave open.
        TerminalPrueba::SetUp();
        // Accounting steps and window hooks are static and outlive the fixture. Several tests
        // install hooks that capture their own locals by reference, so a hook left in place would
        // point at a dead stack frame in the next test.
        test::alTerminar([] {
            documents::FijaPasosContables(nullptr);
            IMFACTERMINAL::ganchos() = {};
        });
        // Installs the accounting steps that the clean-up above takes out again. The tests on
        // ledger entries depend on it, since the invoice posts its entry through these steps.
        documents::InstalaContabilizacion();
        // Edit() works on the current record, so the till's row has to be sought before it is
        // edited.
        data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
        data::GrabaFila(data::RsCAJASTABLA, [] {
            data::RsCAJASTABLA->Edit();
            data::RsCAJASTABLA->setValue("CAJASCANALFACTURACION", QStringLiteral("T1"));
            data::RsCAJASTABLA->setValue("CAJASCODIGOCLIENTE", QStringLiteral("0000000001"));
            data::RsCAJASTABLA->setValue("CAJASFPAGO", QStringLiteral("0001"));
        });
        // The series is kept twice, in the till's row and in the terminal's memory. Both are set
        // to T1 so that code reading either one agrees; tests that switch series change the copy
        // in memory.
        pos::terminal().CanalCaja = QStringLiteral("T1");
        // The key is assigned inside the callback as well, because the row may be a new one and
        // would otherwise have no code.
        data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000001")}, [] {
            data::RsClientesTabla->setValue("CliCodigo", QStringLiteral("0000000001"));
            data::RsClientesTabla->setValue("CliNombre", QStringLiteral("Ventas de contado"));
            data::RsClientesTabla->setValue("CliPGC", 4300000001.0);
        });
        // VAT type 1 is 21 % and type 2 is 10 %. ticket() and priced() repeat this pairing in
        // their own code, so a change here has to be made in both of them too.
        for (const auto &[tipo, tasa] : {std::pair{"1", 21.0}, std::pair{"2", 10.0}})
            data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QString::fromLatin1(tipo)}, [&] {
                data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(tipo));
                data::RsIVATAB->setValue("TipoIVA", tasa);
            });
        // The two VAT accounts end in the rate they serve, 21 and 10. The loop below creates them
        // in the chart together with the customer's account and 7000000000, the sales account that
        // the ticket lines carry.
        data::GrabaFila(data::Rscuentasp, [] {
            data::Rscuentasp->AddNew();
            data::Rscuentasp->setValue("NUMcuentap", QStringLiteral("00001"));
            data::Rscuentasp->setValue("CASILLAIVA11", 4770000021.0);
            data::Rscuentasp->setValue("CASILLAIVA21", 4770000010.0);
        });
        for (const char *cuenta : {"4300000001", "4770000021", "4770000010", "7000000000"})
            data::GrabaFila(data::Rscta, [cuenta] {
                data::Rscta->AddNew();
                data::Rscta->setValue("numcuenta", QString::fromLatin1(cuenta));
                data::Rscta->setValue("titulodelacuenta", QStringLiteral("Cuenta ") + QString::fromLatin1(cuenta));
            });
        // Paid on account: the invoice's entry is the only one.
        data::BaseFormasPago->Execute("DELETE FROM FORMASPAGO WHERE FORMCODIGO = '0009'");
        // The old row was deleted just above, so AddNew leaves a single payment method 0009
        // whatever the test data held before. The tickets of both helpers are stored with this
        // method.
        data::GrabaFila(data::RsFORMASPAGO, [] {
            data::RsFORMASPAGO->AddNew();
            data::RsFORMASPAGO->setValue("FORMCODIGO", QStringLiteral("0009"));
            data::RsFORMASPAGO->setValue("FORMDESCRI", QStringLiteral("A cuenta"));
            data::RsFORMASPAGO->setValue("FORMINCLREMESAS", QStringLiteral("0"));
            data::RsFORMASPAGO->setValue("FORMOPCPREPAGO", QStringLiteral("0"));
        });
        // Counters hold the last number used. With 41 and 0, the first ticket of a test is number
        // 1 and the first invoice is 42, and many checks below name those numbers outright.
        serie("T1", 41, 0);
    }

    // Puts a series' counters at given values, replacing the row if there is one, so a test can
    // call it again halfway. serie("T1", 70000, 39999) makes the next ticket 40000 and the next
    // invoice 70001.
    static void serie(const char *serie, double facturas, double tickets)
    {
        data::BaseContadores->Execute("DELETE FROM ContadorTabla WHERE IdContador = ?", {QString::fromLatin1(serie)});
        data::BaseContadores->Execute("INSERT INTO ContadorTabla (IdContador, EmpNumFacturaVentas, EmpNumAlbaranVentas) "
                                      "VALUES (?, ?, ?)",
                                      {QString::fromLatin1(serie), facturas, tickets});
    }

    // A paid ticket of the till's series with these lines (article, units,
    // price with VAT, VAT type), stored as F12 stores it; its number.
    static double ticket(const std::vector<std::tuple<const char *, double, double, int>> &lineas)
    {
        // The series is not a parameter: it comes from the terminal's CanalCaja, so a test that
        // wants a ticket in another series changes that first. A vector of lines gives one ticket,
        // with the line amounts worked out here instead of by the till's pricing.
        pos::TicketPantalla t;
        t.Numero = pos::AlmacenTickets::SigNumTic();
        t.Cliente.Nombre = QStringLiteral("Ventas de contado");
        for (const auto &[articulo, unidades, precio, tipo] : lineas) {
            const double tasa = tipo == 1 ? 21 : 10;
            const double importe = unidades * precio;
            pos::LineaTicket l;
            l.Articulo = QString::fromLatin1(articulo);
            l.Descripcion = QStringLiteral("Artículo ") + l.Articulo.right(2);
            l.Cantidad = unidades;
            // Numero reads text with a decimal comma, so the price is written with two decimals
            // and its point replaced: 1.1 becomes "1,10".
            l.Precio = pos::LineasTicket::Numero(QString::number(precio, 'f', 2).replace('.', ','));
            l.Iva = tasa;
            l.TipoIva = tipo;
            l.CtaVentas = QStringLiteral("7000000000");
            l.Importe = importe;
            // Prices include VAT, so the VAT share is the amount less its base. For 1 x 12,10 at
            // 21 % that is 12.10 - 10.00 = 2.10; for 2 x 1,10 at 10 % it is 2.20 - 2.00 = 0.20.
            l.CuotaIva =
                pos::LineasTicket::Numero(QString::number(importe - importe / (1 + tasa / 100), 'f', 2).replace('.', ','));
            t.Lineas << l;
        }
        // The 5 is the state of a ticket marked as invoiced, stored before any invoice exists. The
        // invoice itself is made later, when the window loads the ticket.
        const pos::ResultadoGuardado r =
            pos::AlmacenTickets::GuardarTicket(t, 5, QStringLiteral("0001"), QStringLiteral("0009"));
        EXPECT_TRUE(r.guardado);
        // The number handed back is the one the store reports, not the one proposed by SigNumTic
        // above, so callers can look the ticket up by it.
        return r.numero;
    }

    // First column of the first row as a number, or -1 when the query finds no row. A missing
    // record therefore cannot be mistaken for a stored zero.
    static double valor(const dao::DatabaseRef &base, const QString &sql, const dao::Params &p = {})
    {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        const double v = rs->eof() ? -1 : rs->value(0).toDouble();
        rs->Close();
        return v;
    }
    // Last invoice number used in the series. Comparing it before and after shows whether a number
    // was drawn, even when no invoice was left behind.
    static double contadorFacturas(const char *s = "T1")
    {
        return valor(data::BaseContadores, "SELECT EmpNumFacturaVentas FROM ContadorTabla WHERE IdContador = ?",
                     {QString::fromLatin1(s)});
    }
    // Counts different entry numbers, not lines. Extra lines posted under an existing number would
    // leave this figure unchanged, which is why some tests compare the number of ledger lines as
    // well.
    static double asientos()
    {
        return valor(data::BaseApuntes, "SELECT COUNT(DISTINCT NumeroAsiento) FROM lineaapunte");
    }
    // Counts the invoices of every series together.
    static double facturas()
    {
        return valor(data::BaseFacturas, "SELECT COUNT(*) FROM FacturaTabla");
    }

    // F12's hand-over: the ticket, then the window's load.
    static void carga(IMFACTERMINAL &w, double numero)
    {
        // Form_Load reads both values from the shared state, so they have to be set before it
        // runs. ALBA names the document it starts from; once the invoice is made the same field
        // holds FACT, so it has to be set again for every load.
        pos::terminal().TicketAFacturar = numero;
        pos::terminal().TipoDocumento = QStringLiteral("ALBA");
        w.Form_Load();
    }
};

// A ticket's line as the sales screen prices it: article, units, unit price
// with VAT and discount as typed, VAT type (1 is 21 %, 2 is 10 %).
struct LineaVenta {
    const char *articulo;
    // Texts with a decimal comma, as a seller types them; priced() parses them. An empty discount
    // stands for no discount.
    const char *unidades, *precio, *dto;
    int tipo;
};

// Each invoice made from a ticket, by F12 and by the closing: what it
// totals, its two VAT classes and whether its entry balances at its total.
class DineroDeLaCaja : public FacturaTerminal
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first: it writes the customer row that the UPDATE below
        // changes.
        FacturaTerminal::SetUp();
        // One invoice per ticket at the closing.
        data::BaseClientes->Execute("UPDATE ClientesTabla SET AgruparAlbaranes = '0' WHERE CliCodigo = '0000000001'");
    }

    // Builds a ticket that is not stored yet. Unlike ticket(), it leaves the amounts to the till's
    // own CalculaPrecioLinea, so that the rounding under test is the one the seller sees: 100,00
    // with a discount of 15 gives 85,00.
    static pos::TicketPantalla priced(const std::vector<LineaVenta> &lineas)
    {
        pos::TicketPantalla t;
        t.Numero = pos::AlmacenTickets::SigNumTic();
        t.Cliente.Nombre = QStringLiteral("Ventas de contado");
        for (const LineaVenta &v : lineas) {
            pos::LineaTicket l;
            l.Articulo = QString::fromLatin1(v.articulo);
            l.Descripcion = l.Articulo;
            l.Cantidad = pos::LineasTicket::Numero(QString::fromLatin1(v.unidades));
            l.Precio = pos::LineasTicket::Numero(QString::fromLatin1(v.precio));
            l.Dto = pos::LineasTicket::Numero(QString::fromLatin1(v.dto));
            // The rate follows from the type, and a type other than 1 is taken as 10 %.
            l.Iva = v.tipo == 1 ? 21 : 10;
            l.TipoIva = v.tipo;
            l.CtaVentas = QStringLiteral("7000000000");
            // Runs last for the line, since it works from the quantity, price, discount and rate
            // set above.
            pos::LineasTicket::CalculaPrecioLinea(l, false);
            t.Lineas << l;
        }
        return t;
    }
    // Stored paid, as F5 stores it; its number.
    static double cobra(pos::TicketPantalla &t)
    {
        // State 1 is a paid ticket. The number really stored and the new state are written back
        // into the caller's ticket, so the same object can be passed to GuardarTicket again with
        // state 5, as F12 does on a ticket that is still on screen.
        const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(t, 1, "0001", "0009");
        EXPECT_TRUE(r.guardado) << r.error.toStdString();
        t.Numero = r.numero;
        t.Estado = QStringLiteral("1");
        return r.numero;
    }
    // "total|base1|VAT1|base2|VAT2|balanced" of the invoice and its entry.
    static QString factura(double numero)
    {
        // The text form lets one comparison cover all the figures and shows them side by side when
        // it fails. The query is tied to series T1, so an invoice with the same number elsewhere
        // is not picked up.
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURATotal, FACTURABases1, FACTURACuotas1, FACTURABases2, FACTURACuotas2, FACTURANumeroAsiento "
            "FROM FacturaTabla WHERE FACTURANumero = ? AND FACTURACanal = 'T1'",
            dao::RecordsetType::Snapshot, {numero});
        if (rs->eof())
            return QStringLiteral("no invoice");
        QStringList v;
        for (int i = 0; i < 5; ++i)
            v << QString::number(rs->value(i).toDouble(), 'f', 2);
        // The entry number is read while the recordset is still open; it links the invoice to its
        // ledger lines in the other database.
        const QString asiento = rs->value(5).toString();
        rs->Close();
        dao::RecordsetRef a = data::BaseApuntes->OpenRecordset(
            "SELECT SUM(DebeAsiento), SUM(HaberAsiento) FROM lineaapunte WHERE NumeroAsiento = ?",
            dao::RecordsetType::Snapshot, {asiento});
        // Both sides are rounded to two decimals and compared as text, so tiny differences from
        // adding floating-point amounts do not count as an imbalance.
        const QString debe = QString::number(a->value(0).toDouble(), 'f', 2);
        const QString haber = QString::number(a->value(1).toDouble(), 'f', 2);
        v << (debe == haber ? QStringLiteral("balanced") : debe + QStringLiteral(" != ") + haber);
        a->Close();
        return v.join(u'|');
    }
    static double facturaDelTicket(double ticket)
    {
        // The ticket's lines carry the number of the invoice they went to. Lines that were not
        // invoiced hold 0, so the maximum gives the invoice once there is one.
        return valor(data::BaseAlbaranes,
                     "SELECT MAX(ALBARAN2DocuVa) FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = 'T1'",
                     {ticket});
    }
};

// Every case is sold twice with the same lines. The first ticket is invoiced by F12 at once, the
// second waits for the closing, and both invoices have to match the same expected text, so the two
// routes cannot round differently.
TEST_F(DineroDeLaCaja, LaFacturaDeUnTicketSumaLoCobradoPorF12YPorElCierre)
{
    // The expected base is the total divided by one plus the rate, and VAT is the remainder: 10.00
    // / 1.21 = 8.26, leaving 1.74. In the last case 3,00 + 0,99 = 3,99 gives 3.30 and 0.69, and
    // 2,20 gives 2.00 and 0.20. The position of a class is not its VAT type: a ticket with just 10
    // % lines fills the first one.
    const struct {
        const char *caso;
        std::vector<LineaVenta> lineas;
        const char *cobrado;
        const char *factura;
    } casos[] = {
        {"10 x 1,00 at 21 %", {{"0000000001", "10", "1,00", "", 1}}, "10.00", "10.00|8.26|1.74|0.00|0.00|balanced"},
        {"2 x 5,00 at 21 %", {{"0000000002", "2", "5,00", "", 1}}, "10.00", "10.00|8.26|1.74|0.00|0.00|balanced"},
        {"7 x 0,35 and a gift line",
         {{"0000000003", "7", "0,35", "", 1}, {"0000000004", "1", "0,00", "", 1}},
         "2.45",
         "2.45|2.02|0.43|0.00|0.00|balanced"},
        {"100,00 less 15 %", {{"0000000005", "1", "100,00", "15", 1}}, "85.00", "85.00|70.25|14.75|0.00|0.00|balanced"},
        {"2,67 at 10 %", {{"0000000006", "1", "2,67", "", 2}}, "2.67", "2.67|2.43|0.24|0.00|0.00|balanced"},
        {"two VAT classes",
         {{"0000000001", "3", "1,00", "", 1}, {"0000000006", "2", "1,10", "", 2}, {"0000000002", "1", "0,99", "", 1}},
         "6.19",
         "6.19|3.30|0.69|2.00|0.20|balanced"},
    };
    // Filled in the order of the cases, so that index i here and in the table speak of the same
    // sale after the closing.
    std::vector<double> alCierre;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // F12 on a paid ticket on screen.
        pos::TicketPantalla t = priced(c.lineas);
        // Checks the total shown on screen before anything is stored; the next check does the same
        // for the header in the database. A cent lost can then be placed in pricing, storing or
        // invoicing.
        EXPECT_EQ(QString::number(pos::LineasTicket::TotalTicket(t.Lineas).Double(), 'f', 2), c.cobrado);
        const double n = cobra(t);
        EXPECT_EQ(QString::number(valor(data::BaseAlbaranes,
                                        "SELECT ALBARANTotal FROM AlbaranesTabla WHERE ALBARANNumero = ? AND "
                                        "ALBARANCanal = 'T1'",
                                        {n}),
                                  'f', 2),
                  QString::fromLatin1(c.cobrado))
            << "the ticket's own header";
        // F12 marks the ticket as invoiced before its window opens. An assertion is used because
        // the window would have nothing valid to convert after a failure here.
        ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(t, 5, "0001", "0009").guardado);
        {
            // The inner block destroys the window before the next ticket is sold, so no two
            // invoice windows are alive at once in this loop.
            IMFACTERMINAL w;
            carga(w, n);
            ASSERT_TRUE(w.HayFactura()) << dialogos.Mensajes().join(" | ").toStdString();
        }
        EXPECT_EQ(factura(facturaDelTicket(n)).toStdString(), c.factura) << "by F12";
        // The same sale again, left for the closing.
        pos::TicketPantalla otro = priced(c.lineas);
        // This one stays in state 1, which is what the closing looks for.
        alCierre.push_back(cobra(otro));
    }
    const pos::ResultadoCierre r = pos::CierreCaja::FacturaTicketsCierre();
    ASSERT_TRUE(r.Completo()) << r.error.toStdString();
    // Six cases give six invoices: the closing takes the six tickets left paid, leaves out those
    // already invoiced by F12, and does not group them because the fixture turned grouping off for
    // this customer.
    ASSERT_EQ(r.facturas.size(), std::size(casos));
    for (size_t i = 0; i < alCierre.size(); ++i) {
        SCOPED_TRACE(casos[i].caso);
        EXPECT_EQ(factura(facturaDelTicket(alCierre[i])).toStdString(), casos[i].factura) << "by the closing";
    }
}

// Till 0001's session `n` is open; each ticket is sold on one of its two
// terminals, each with its own screen, on the same files. The closing is
// run from terminal A's count window.
class DosTerminales : public DineroDeLaCaja
{
protected:
    // The clock is set after the base fixture's own set-up. The clean-up takes out the closing
    // hook, since the tests install lambdas that hold references to their local variables.
    void SetUp() override
    {
        DineroDeLaCaja::SetUp();
        FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(20, 0)));
        test::alTerminar([] { pos::CierreCaja::FijaAntesDeCerrar({}); });
    }
    // Opens a session with a zero balance and makes it the active one. The row and the number in
    // memory go together: counts, sales and closings take the number from the terminal, and
    // abierta() looks for the row.
    static void abre(double n)
    {
        data::BaseOperaciones->Execute("INSERT INTO APERTURACIERRECAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, "
                                       "APERTURASALDO) VALUES ('0001', ?, 0)",
                                       {n});
        pos::terminal().NumeroAperturaActiva = n;
    }
    // With a price of 1,00 the units are also the amount, so the tickets of a test are told apart
    // by their totals: vende("3") is a sale of 3,00.
    pos::TicketPantalla vende(const char *unidades)
    {
        pos::TicketPantalla t = priced({{"0000000001", unidades, "1,00", "", 1}});
        cobra(t);
        return t;
    }
    // A count of what the session shows now; its number.
    static double cuenta()
    {
        // Loads the figures and records the count in one go, leaving no gap in which another sale
        // could make it stale. The same sum is passed for both amounts.
        const double n = pos::terminal().NumeroAperturaActiva;
        const pos::ArqueoCaja::Datos d = pos::ArqueoCaja::CargaDatos("0001", n);
        const pos::ArqueoCaja::Grabacion g = pos::ArqueoCaja::GrabaArqueo("0001", n, d.sumas[2], d.sumas[2], d);
        EXPECT_TRUE(g.grabado) << g.error.toStdString();
        return g.numero;
    }
    // The closing as the window runs it after the count `arqueo`; whether
    // the session closed, and whether the window was sent back to counting.
    static bool cierra(double arqueo, bool *recuenta = nullptr)
    {
        // The callback can just set the flag to true, never clear it, so the caller has to start
        // it at false. Without a pointer the request to count again is ignored and the return
        // value alone tells the outcome.
        quintavo::AccionesCierre a;
        a.arqueo = arqueo;
        a.recuenta = [recuenta] {
            if (recuenta)
                *recuenta = true;
        };
        return quintavo::RealizaCierre(a);
    }
    static bool abierta()
    {
        // The session is open while its row has no closing date. The test is for exactly one such
        // row, so a session that was never created reads as not open.
        return valor(data::BaseOperaciones,
                     "SELECT COUNT(*) FROM APERTURACIERRECAJA WHERE CODIGOCAJA = '0001' AND NUMEROAPERTURACIERRE = ? "
                     "AND CIERREFECHA IS NULL",
                     {pos::terminal().NumeroAperturaActiva}) == 1;
    }
    // "invoices|count" of each ticket: how many invoices hold its lines, and
    // the count that has its cash.
    static QStringList cadaTicket(const std::vector<double> &tickets)
    {
        // "1|2" means that the ticket's lines are in one invoice and its cash in count 2. Invoices
        // are counted as distinct numbers, so a ticket with several lines in one invoice still
        // gives 1, while a ticket invoiced twice gives 2.
        QStringList v;
        for (const double t : tickets)
            v << QStringLiteral("%1|%2")
                     .arg(valor(data::BaseFacturas,
                                "SELECT COUNT(DISTINCT FACTURAS2Numero) FROM FACTURASLineas WHERE FACTURAS2DocuViene = ? "
                                "AND FACTURAS2Canal = 'T1'",
                                {t}))
                     .arg(valor(data::BaseAlbaranes,
                                "SELECT ALBARANNumeroArqueo FROM AlbaranesTabla WHERE ALBARANNumero = ? AND "
                                "ALBARANCanal = 'T1'",
                                {t}));
        return v;
    }
};

// Sales of 1,00, 2,00 and 3,00 fall before, during and after A's work. The first two belong to
// count 1 and invoices 42 and 43; the third arrives too late for both, and takes a second count
// and a second closing to be covered.
TEST_F(DosTerminales, DuranteElArqueoYElCierreCadaTicketQuedaEnUnaFacturaYUnArqueo)
{
    abre(3);
    // The count window opens on A while B sells: its count refuses, then
    // counts again what there is now.
    const pos::TicketPantalla t1 = vende("1");
    // These figures contain t1 alone. The sale of t2 on the next line makes them out of date, so
    // recording a count from them reports a change.
    const pos::ArqueoCaja::Datos abierto = pos::ArqueoCaja::CargaDatos("0001", 3);
    const pos::TicketPantalla t2 = vende("2");
    EXPECT_TRUE(pos::ArqueoCaja::GrabaArqueo("0001", 3, 1, 1, abierto).cambiado);
    const double primero = cuenta();
    // The refused attempt above used up no number: the first count recorded is number 1.
    ASSERT_EQ(primero, 1);

    // A closes from that count; B sells between the invoicing and the
    // closing record. That ticket is in no count: the session stays open
    // and A's window goes back to counting.
    pos::TicketPantalla t3;
    // The hook runs inside every closing, but the sale must happen once. std::exchange returns the
    // old value, false on the first call, so t3 is sold then and never again. The flag lives in
    // the lambda itself, which is why the lambda is mutable.
    pos::CierreCaja::FijaAntesDeCerrar([&, hecho = false]() mutable {
        if (!std::exchange(hecho, true))
            t3 = vende("3");
    });
    dialogos.Limpia();
    // Answers for this closing in order: Yes to the question whether to close, then OK to the
    // message with the result.
    dialogos.Responde(ui::vbYes).Responde(ui::vbOK);
    bool recuenta = false;
    EXPECT_FALSE(cierra(primero, &recuenta));
    EXPECT_TRUE(recuenta);
    EXPECT_TRUE(abierta());
    // The invoices already made are kept and reported although the session stays open: t1 and t2
    // took 42 and 43. A later closing goes on from there instead of starting over.
    EXPECT_EQ(dialogos.Ultima().texto,
              "Se han emitido 2 facturas de la serie T1: números 42-43.\n\n"
              "Después del arqueo se han cobrado tickets, anotado movimientos o grabado otro arqueo en esta caja "
              "(desde otro terminal), y el cierre no los cubriría: no se ha grabado el cierre de la sesión de caja.\n"
              "Vuelva a contar la caja y grabe el arqueo; después, realice el cierre.");
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbExclamation);

    // Closing again from the same count is refused before anything is done,
    // before the closing is asked for.
    dialogos.Limpia();
    // One answer is queued because just one message is expected. A question about closing would
    // come before it and raise the count checked below.
    dialogos.Responde(ui::vbOK);
    EXPECT_FALSE(cierra(primero));
    EXPECT_EQ(dialogos.Mensajes().size(), 1);
    EXPECT_TRUE(dialogos.Ultima().texto.startsWith("Después del arqueo"));

    // So is one from a count older than another terminal's.
    const double segundo = cuenta();
    dialogos.Limpia();
    dialogos.Responde(ui::vbOK);
    EXPECT_FALSE(cierra(primero));
    EXPECT_TRUE(abierta());

    // Counted again, the closing invoices t3 and closes.
    dialogos.Limpia();
    // A closing that goes through asks for more than a refused one: Yes to close, OK to the
    // result, then a question answered No and a last message.
    dialogos.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    ASSERT_TRUE(cierra(segundo)) << dialogos.Mensajes().join(" | ").toStdString();
    EXPECT_FALSE(abierta());
    EXPECT_TRUE(dialogos.Errores().isEmpty()) << dialogos.Errores().join(" | ").toStdString();

    // B still shows t1 paid: F12 is refused, and so is a sale into the closed session.
    dialogos.Limpia();
    // One OK for each of the two refused saves below.
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK);
    // The copy of t1 in memory still says paid, as B's screen would. The refusal has to come from
    // what is stored in the files, where t1 belongs to invoice 42.
    EXPECT_FALSE(pos::AlmacenTickets::GuardarTicket(t1, 5, "0001", "0009").guardado);
    EXPECT_EQ(dialogos.Ultima().texto,
              QStringLiteral("El ticket nº %1 ya está facturado en la factura nº 42 de la serie T1: no se ha vuelto a "
                             "grabar.")
                  .arg(qint64(t1.Numero)));
    pos::TicketPantalla t4 = priced({{"0000000001", "4", "1,00", "", 1}});
    EXPECT_FALSE(pos::AlmacenTickets::GuardarTicket(t4, 1, "0001", "0009").guardado);
    EXPECT_TRUE(dialogos.Ultima().texto.endsWith("Vuelva a abrir la caja para seguir vendiendo."));
    EXPECT_FALSE(pos::ArqueoCaja::CargaDatos("0001", 3).HayCobros()) << "nothing left to count";

    // The first two tickets stay with count 1 even though the first closing did not finish, and t3
    // went to count 2. None of them is in more than one invoice.
    EXPECT_EQ(cadaTicket({t1.Numero, t2.Numero, t3.Numero}), (QStringList{"1|1", "1|1", "1|2"}));
    EXPECT_EQ(facturas(), 3);
}

// F12 on B stores a counted ticket as invoiced, then makes its invoice or
// fails to; meanwhile A closes. Each case ends with the session closed and
// every ticket in one invoice and in the one count.
TEST_F(DosTerminales, UnTicketQueF12DejaSinFacturaDuranteElCierreLoFacturaOtraRondaOLoEspera)
{
    // What terminal B does with t2 at a given moment: nothing, put it back to paid as F12 does
    // after a refused invoice, or carry on and make the invoice.
    enum Paso { Nada, Deshace, Factura };
    // In all three cases t1 is invoiced normally and t2 is already marked as invoiced without
    // having an invoice. The cases differ in who settles t2: a further round of the closing after
    // B gives it back, the closing itself after a Yes, or B after a No, which takes a second
    // closing.
    const struct {
        const char *caso;
        Paso entretanto;     // B, between A's invoicing and its closing record
        int pregunta;        // A's answer when asked to invoice it itself; 0: not asked
        bool cerrada;        // by this closing
        Paso despues;        // B, after it
    } casos[] = {
        {"F12's invoice refused meanwhile: paid again, invoiced by another round", Deshace, 0, true, Nada},
        {"F12 still under way: A lets the closing invoice it", Nada, ui::vbYes, true, Factura},
        {"F12 still under way: A waits, F12 ends, A closes", Nada, ui::vbNo, false, Factura},
    };
    // Every case opens its own session, 3, 4 and 5, because the previous one ends closed and the
    // three share the same files.
    double sesionCaja = 3;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        abre(sesionCaja++);
        const pos::TicketPantalla t1 = vende("1");
        pos::TicketPantalla t2 = vende("2");
        // The count comes before F12, so it holds both tickets. Marking t2 as invoiced afterwards
        // must not take it out again, which the last check of the loop confirms.
        const double arqueo = cuenta();
        // B presses F12 on t2.
        ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(t2, 5, "0001", "0009").guardado);
        // Used both inside the closing and after it. When the window cannot make the invoice, the
        // ticket is given back as F12 would do; in the second case the closing has invoiced t2 by
        // then, and giving it back must leave it as it is.
        const auto paso = [&](Paso p) {
            if (p == Deshace) {
                EXPECT_TRUE(pos::AlmacenTickets::DeshaceFacturado(t2.Numero, 1));
            } else if (p == Factura) {
                IMFACTERMINAL w;
                carga(w, t2.Numero);
                if (!w.HayFactura()) {
                    EXPECT_TRUE(pos::AlmacenTickets::DeshaceFacturado(t2.Numero, 1));
                }
            }
        };
        // Acts on the first call within one closing, so when the closing starts another round it
        // does not repeat B's step. A new lambda is set for each case, and its flag starts at
        // false again.
        pos::CierreCaja::FijaAntesDeCerrar([&, hecho = false]() mutable {
            if (!std::exchange(hecho, true))
                paso(c.entretanto);
        });
        dialogos.Limpia();
        // The queue is built in the order of the dialogs: Yes to close, then the question about t2
        // if this case has one, then the result, and the two final ones when the session gets
        // closed.
        dialogos.Responde(ui::vbYes);
        if (c.pregunta)
            dialogos.Responde(c.pregunta);
        dialogos.Responde(ui::vbOK);
        if (c.cerrada)
            dialogos.Responde(ui::vbNo).Responde(ui::vbOK);
        EXPECT_EQ(cierra(arqueo), c.cerrada) << dialogos.Mensajes().join(" | ").toStdString();
        if (c.pregunta) {
            // Index 0 is the question whether to close, so index 1 is the one about the unfinished
            // ticket.
            EXPECT_EQ(dialogos.Peticiones()[1].texto,
                      QStringLiteral("Los tickets nº %1 están grabados como facturados y su factura no se ha hecho: "
                                     "otro terminal de la caja los está facturando (F12) o se interrumpió al hacerlo."
                                     "\n\n¿Desea que el cierre los facture?")
                          .arg(qint64(t2.Numero)));
        }
        if (!c.cerrada) {
            // Just t1 was invoiced in this closing, so the series' last number is its invoice.
            // That lets the text be checked without fixing a number that depends on the cases
            // before.
            EXPECT_EQ(dialogos.Ultima().texto,
                      QStringLiteral("Se ha emitido 1 factura de la serie T1: número %1.\n\nLos tickets nº %2 siguen "
                                     "grabados como facturados sin factura: no se ha grabado el cierre de la sesión de "
                                     "caja.\n\nLa caja sigue abierta. Vuelva a realizar el cierre para terminarlo.")
                          .arg(qint64(contadorFacturas()))
                          .arg(qint64(t2.Numero)));
        }
        // Taken out before B's later step and the second closing, which have to run undisturbed.
        // It also refers to this iteration's variables, which end with the loop body.
        pos::CierreCaja::FijaAntesDeCerrar({});
        dialogos.Limpia();
        // For the second case, where B's window reports that t2 has already been invoiced. If the
        // step raises no dialog the answer is left over, and the next Limpia clears it.
        dialogos.Responde(ui::vbOK);
        paso(c.despues);
        if (!c.cerrada) {
            dialogos.Limpia();
            // B has made the invoice by now, so this closing finds no paid ticket left, and the
            // result message, second in the list, says so. The count taken before F12 is still
            // good for it, with no need to count again.
            dialogos.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
            EXPECT_TRUE(cierra(arqueo)) << dialogos.Mensajes().join(" | ").toStdString();
            EXPECT_EQ(dialogos.Mensajes().value(1), "No había tickets cobrados que facturar.\n\nLa caja ha quedado "
                                                    "cerrada.");
        }
        EXPECT_FALSE(abierta());
        // The count's number is taken from the variable because each case records a new one. Both
        // tickets show one invoice and that same count.
        EXPECT_EQ(cadaTicket({t1.Numero, t2.Numero}), (QStringList{QString("1|%1").arg(arqueo), QString("1|%1").arg(arqueo)}));
    }
}

// F12 saves the ticket anew twice over, first as invoiced and then, after a failure, back as paid.
// Neither save may drop the number of the count that already holds its cash, or the next count
// would take the same money again.
TEST_F(DineroDeLaCaja, UnTicketContadoSigueEnSuArqueoAlFacturarloConF12AunqueLaFacturaFalle)
{
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(20, 0)));
    pos::terminal().NumeroAperturaActiva = 3;
    pos::TicketPantalla t = priced({{"0000000001", "5", "1,00", "", 1}});
    const double n = cobra(t);
    const pos::ArqueoCaja::Datos d = pos::ArqueoCaja::CargaDatos("0001", 3);
    // One line remains in the figures after the ticket is counted, as checked below, so one of
    // these two is the ticket's payment.
    ASSERT_EQ(d.lineas.size(), 2u);
    ASSERT_TRUE(pos::ArqueoCaja::GrabaArqueo("0001", 3, 5, 5, d).grabado);
    // The whole F12 path: mark as invoiced, load the window, and go back to paid if there is no
    // invoice. It is run twice on the same ticket, first refused and then successful.
    const auto f12 = [&] {
        EXPECT_TRUE(pos::AlmacenTickets::GuardarTicket(t, 5, "0001", "0009").guardado);
        IMFACTERMINAL w;
        carga(w, n);
        if (!w.HayFactura()) {
            EXPECT_TRUE(pos::AlmacenTickets::DeshaceFacturado(n, 1));
        }
        return w.HayFactura();
    };
    // The ticket's state and its count as "state|count": "1|1" is paid and in count 1, "5|1" is
    // invoiced and still in count 1.
    const auto estadoYArqueo = [n] {
        return QStringLiteral("%1|%2")
            .arg(valor(data::BaseAlbaranes,
                       "SELECT ALBARANCampoLibreDouble5 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = 'T1'",
                       {n}))
            .arg(valor(data::BaseAlbaranes,
                       "SELECT ALBARANNumeroArqueo FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = 'T1'",
                       {n}));
    };
    // June locked: the invoice is refused and the ticket is paid again, still counted.
    data::BaseBloqueos->Execute("INSERT INTO BLOQUEOS (EJERCICIO, MES, ASIENTO) VALUES ('2026', '6', 'M202606')");
    // The refused invoice shows two messages, one about the locked month and one saying that
    // nothing was saved.
    dialogos.Responde(ui::vbOK).Responde(ui::vbOK);
    EXPECT_FALSE(f12());
    EXPECT_EQ(estadoYArqueo(), "1|1");
    EXPECT_EQ(pos::ArqueoCaja::CargaDatos("0001", 3).lineas.size(), 1u) << "not in the next count";
    // With the lock gone the same ticket can be invoiced, which shows that the failed attempt left
    // nothing behind that stands in the way.
    data::BaseBloqueos->Execute("DELETE FROM BLOQUEOS");
    EXPECT_TRUE(f12());
    EXPECT_EQ(estadoYArqueo(), "5|1");
    EXPECT_EQ(pos::ArqueoCaja::CargaDatos("0001", 3).lineas.size(), 1u) << "not in the next count";
}

TEST_F(FacturaTerminal, UnTicketPasaAFacturaDelDiaConSusLineasEnlazadasEnAmbosSentidos)
{
    // Numbers past 16 bits on both sides.
    for (const double numeroTicket : {7.0, 40000.0}) {
        SCOPED_TRACE(numeroTicket);
        // The first round uses ticket 7 and invoice 42, the second ticket 40000 and invoice 70001.
        // The counters are set one below each, since they hold the last number used.
        serie("T1", numeroTicket == 7 ? 41 : 70000, numeroTicket - 1);
        const double factura = numeroTicket == 7 ? 42 : 70001;
        FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        ASSERT_EQ(ticket({{"0000000001", 2, 1.10, 2}, {"0000000002", 1, 12.10, 1}, {"0000000003", 3, 2.20, 2}}),
                  numeroTicket);
        // Another ticket of the series and one of another series with the same number stay as they are.
        pos::terminal().CanalCaja = QStringLiteral("T2");
        // Series T2 is set to give the very same ticket number, so a query or update that forgot
        // the series would touch the wrong ticket. The till is put back on T1 before the next sale
        // and the window.
        serie("T2", 0, numeroTicket - 1);
        ASSERT_EQ(ticket({{"0000000001", 1, 1.10, 2}}), numeroTicket);
        pos::terminal().CanalCaja = QStringLiteral("T1");
        ticket({{"0000000002", 1, 12.10, 1}});

        // Invoiced five days after the sale.
        FijaAhora(QDateTime(QDate(2026, 6, 20), QTime(9, 30)));
        IMFACTERMINAL w;
        carga(w, numeroTicket);
        EXPECT_TRUE(w.HayFactura());
        EXPECT_EQ(pos::terminal().TipoDocumento, "FACT");
        EXPECT_EQ(w.Doc().TipoDocumento, "FACT");
        EXPECT_EQ(documents::NumeroInicial(w.cText61->text()), factura) << "the invoice's number, not the ticket's";
        EXPECT_EQ(w.cMaskedEdit1->text(), "20/06/2026");
        EXPECT_EQ(w.cText74->text(), "T1");
        EXPECT_FALSE(w.cText74->isHidden());
        // Lines start at row 1 of the grid. Rows 1 and 3 are the first and last of the ticket's
        // three lines, so the order is kept.
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, documents::ColumnasLinea::Articulo), "0000000001");
        EXPECT_EQ(w.CUERPOFA->TextMatrix(3, documents::ColumnasLinea::Articulo), "0000000003");
        w.CUERPOFA->Select(1, documents::ColumnasLinea::Cantidad);
        EXPECT_FALSE(w.CUERPOFA->EditCell()) << "no cell of the invoice is edited";
        EXPECT_EQ(pos::terminal().UltimaFacturaGrabada, factura);
        // The number reserved for the invoice has been used and cleared. If it stayed set, the
        // next document saved in this session could take it.
        EXPECT_EQ(sesion().NumeroPreasignado, 0);

        EXPECT_EQ(contadorFacturas(), factura);
        dao::RecordsetRef cab = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURAFecha, FACTURANumcli, FACTURATotal, FACTURANumeroAsiento FROM FacturaTabla WHERE "
            "FACTURANumero = ? AND FACTURACanal = 'T1'",
            dao::RecordsetType::Snapshot, {factura});
        ASSERT_TRUE(cab->hasCurrent());
        EXPECT_EQ(ui::LeeFecha(cab->value(0).toString()), QDate(2026, 6, 20));
        EXPECT_EQ(cab->value(1).toString().trimmed(), "0000000001");
        // Line totals with VAT: 2 x 1,10 = 2,20, 1 x 12,10 and 3 x 2,20 = 6,60, together 20,90.
        EXPECT_NEAR(cab->value(2).toDouble(), 2.20 + 12.10 + 6.60, 0.005);
        const QString asiento = cab->value(3).toString();
        cab->Close();
        // Backward link: the three lines of the invoice name the ticket. The next check is the
        // forward link, where the three lines of the ticket name the invoice.
        EXPECT_EQ(valor(data::BaseFacturas,
                        "SELECT COUNT(*) FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = 'T1' AND "
                        "FACTURAS2DocuViene = ?",
                        {factura, numeroTicket}),
                  3);
        EXPECT_EQ(valor(data::BaseAlbaranes,
                        "SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = 'T1' AND "
                        "ALBARAN2DocuVa = ?",
                        {numeroTicket, factura}),
                  3);
        EXPECT_EQ(valor(data::BaseAlbaranes,
                        "SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2DocuVa <> 0 AND NOT (ALBARAN2Numero = ? "
                        "AND ALBARAN2Canal = 'T1')",
                        {numeroTicket}),
                  0)
            << "no line of another ticket or series";
        EXPECT_EQ(valor(data::BaseAlbaranes,
                        "SELECT ALBARANCampoLibreDouble5 FROM AlbaranesTabla WHERE ALBARANNumero = ? AND ALBARANCanal = 'T1'",
                        {numeroTicket}),
                  5);
        EXPECT_EQ(asientos(), 1);
        // If the lines under the invoice's entry number are all the lines there are, then that
        // number names the one entry posted.
        EXPECT_EQ(valor(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte WHERE NumeroAsiento = ?", {asiento}),
                  valor(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte"))
            << "the invoice names its entry";
        // The window is closed and the tables are emptied before the second round, because the
        // checks on entries and on foreign lines count over whole tables.
        w.close();
        for (const char *t : {"FacturaTabla", "FACTURASLineas"})
            data::BaseFacturas->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char *t : {"AlbaranesTabla", "ALBARANESLineas"})
            data::BaseAlbaranes->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        data::BaseApuntes->Execute("DELETE FROM lineaapunte");
    }
}

TEST_F(FacturaTerminal, GuardarVerEImprimirTrasLaFacturaNoLaContabilizanOtraVez)
{
    // Ten units in stock before the sale of two. The figure of 8 at the end shows that they left
    // once, with the ticket, and that none of the saves below moved them again.
    data::BaseStocks->Execute("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK) VALUES ('0000000001', "
                              "'0001', 10)");
    ticket({{"0000000001", 2, 1.10, 2}, {"0000000002", 1, 12.10, 1}});
    IMFACTERMINAL w;
    carga(w, 1);
    ASSERT_EQ(contadorFacturas(), 42);
    // Reads the entry number from the stored invoice each time it is called, so later calls show
    // whether a save gave the invoice another entry. It returns an empty text when invoice 42 does
    // not exist.
    const auto asientoDeLaFactura = [] {
        dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
            "SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = 42 AND FACTURACanal = 'T1'",
            dao::RecordsetType::Snapshot);
        const QString a = rs->hasCurrent() ? rs->value(0).toString() : QString();
        rs->Close();
        return a;
    };
    const QString asiento = asientoDeLaFactura();
    ASSERT_FALSE(asiento.isEmpty());
    // Kept next to the number of entries because a second posting under the same entry number
    // would show up here and nowhere else.
    const double lineasAsiento = valor(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte");
    ASSERT_GT(lineasAsiento, 0);

    // Two previews and a print store the invoice shown before they print;
    // the hidden "&Grabar" and the print item do the same.
    int impresos = 0;
    // Stands in for the real printing: it saves as printing does and counts its calls. It is set
    // after the load, so the window is already showing invoice 42.
    IMFACTERMINAL::ganchos().Imprimir = [&](IMFACTERMINAL &v) {
        v.GrabaDocumentoTerminal();
        ++impresos;
    };
    for (const char *herramienta : {"Visualizar", "Visualizar", "Imprimir"})
        w.ActiveBar22_ToolClick(QString::fromLatin1(herramienta));
    // Of the three clicks one reaches the printing hook. It is checked here because ItemImprimir,
    // called below, prints as well.
    EXPECT_EQ(impresos, 1);
    w.GrabarDocumento();
    w.ItemImprimir();
    EXPECT_EQ(asientos(), 1);
    EXPECT_EQ(valor(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte"), lineasAsiento);
    EXPECT_EQ(asientoDeLaFactura(), asiento);

    // A change the user makes is stored, over its own entry.
    w.Doc().Modificado = true;
    w.GrabaDocumentoTerminal();
    EXPECT_EQ(asientos(), 1);
    EXPECT_EQ(asientoDeLaFactura(), asiento);
    EXPECT_EQ(facturas(), 1);
    EXPECT_EQ(contadorFacturas(), 42);
    EXPECT_EQ(valor(data::BaseStocks, "SELECT CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = '0000000001'"), 8)
        << "the ticket took the units out; the invoice moves none";
}

TEST_F(FacturaTerminal, SinTicketNoSeTomaNumeroNiSeMuestraOtraFactura)
{
    ticket({{"0000000001", 1, 1.10, 2}});
    {
        // Leaves 42 behind in the shared terminal state as the last invoice recorded. The failing
        // load that follows must not fall back on it and show that invoice.
        IMFACTERMINAL w;
        carga(w, 1);
        ASSERT_EQ(pos::terminal().UltimaFacturaGrabada, 42);
    }
    dialogos.Responde(ui::vbOK);
    IMFACTERMINAL w;
    // Ticket 99 was never stored. The load has to find that out before it draws an invoice number,
    // or the series would be left with a gap.
    carga(w, 99);
    EXPECT_EQ(contadorFacturas(), 42) << "no number drawn";
    EXPECT_EQ(facturas(), 1);
    ASSERT_FALSE(dialogos.Peticiones().empty());
    EXPECT_EQ(dialogos.Ultima().texto,
              "No se ha grabado ninguna factura del ticket nº 99.\nEl ticket nº 99 no está grabado en la serie T1.");
    EXPECT_TRUE(w.cText72->text().trimmed().isEmpty()) << "invoice 42 is not shown in its place";
    EXPECT_NE(documents::NumeroInicial(w.cText61->text()), 42);

    // Invoiced already (by another till meanwhile): told, and nothing drawn.
    IMFACTERMINAL otra;
    // Ticket 1 was invoiced by the first window. The check is made on the stored lines, so it does
    // not matter which window or till made the invoice.
    carga(otra, 1);
    EXPECT_EQ(contadorFacturas(), 42);
    EXPECT_EQ(facturas(), 1);
    EXPECT_EQ(dialogos.Ultima().texto,
              "Este documento ya ha sido procesado en el documento número 42 y no se puede convertir otra vez.");
    EXPECT_FALSE(otra.HayFactura());
    EXPECT_TRUE(otra.cText72->text().trimmed().isEmpty());
    // What F12 then undoes leaves an invoiced ticket invoiced.
    EXPECT_TRUE(pos::AlmacenTickets::DeshaceFacturado(1, 1));
    EXPECT_EQ(valor(data::BaseAlbaranes,
                    "SELECT ALBARANCampoLibreDouble5 FROM AlbaranesTabla WHERE ALBARANNumero = 1 AND ALBARANCanal = 'T1'"),
              5);
}

TEST_F(FacturaTerminal, EnUnMesBloqueadoNoQuedaNadaDeLaFactura)
{
    ticket({{"0000000001", 1, 1.10, 2}});
    // Locks June 2026, the month of the ticket and of the invoice that would be made from it.
    data::BaseBloqueos->Execute("INSERT INTO BLOQUEOS (EJERCICIO, MES, ASIENTO) VALUES ('2026', '6', 'M202606')");
    IMFACTERMINAL w;
    carga(w, 1);
    QStringList textos;
    for (const auto &p : dialogos.Peticiones())
        textos << p.texto;
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.join(u'\n').contains("bloqueado")) << textos.join(u'\n').toStdString();
    // The general message comes last, after the one giving the reason.
    EXPECT_EQ(textos.last(), "No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.")
        << "told once";
    // Everything that belongs to an invoice goes back together: the number drawn, its rows, its
    // ledger entry and the links on the ticket's lines. With the counter at 41 again, the next
    // invoice takes 42 and no number is lost.
    EXPECT_EQ(contadorFacturas(), 41);
    EXPECT_EQ(facturas(), 0);
    EXPECT_EQ(asientos(), 0);
    EXPECT_EQ(valor(data::BaseAlbaranes, "SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2DocuVa <> 0"), 0);
}

TEST_F(FacturaTerminal, LaSerieCeroCeroNoSeMuestraYNumeraComoLasDemas)
{
    data::BuscaFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")});
    // Just the terminal's copy of the series changes; it is the one that ticket() and the window
    // go by here.
    pos::terminal().CanalCaja = QStringLiteral("00");
    serie("00", 9, 0);
    ticket({{"0000000001", 1, 1.10, 2}});
    IMFACTERMINAL w;
    carga(w, 1);
    // The box with the series is hidden for 00, while for T1 it is shown. The numbering is the
    // same as elsewhere: from 9 the next invoice is 10, in that series' own counter.
    EXPECT_TRUE(w.cText74->isHidden());
    EXPECT_EQ(documents::NumeroInicial(w.cText61->text()), 10);
    EXPECT_EQ(contadorFacturas("00"), 10);
    EXPECT_EQ(valor(data::BaseAlbaranes, "SELECT ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Canal = '00'"), 10);
}

// The closing drives the same window without a user: it loads it empty, puts the invoice's number
// and date in by hand, reads it and saves it again. Here that is done on an invoice F12 has
// already posted, so the entry has to be replaced, not added.
TEST_F(FacturaTerminal, ElCierreLaCargaOcultaYContabilizaSusFacturasUnaVez)
{
    ticket({{"0000000001", 2, 1.10, 2}});
    {
        IMFACTERMINAL w;
        carga(w, 1);
    }
    ASSERT_EQ(asientos(), 1);
    const double lineas = valor(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte");

    pos::EstadoTerminal &t = pos::terminal();
    // These flags are set before Form_Load because they decide what it does. A ticket is named as
    // well, to show that a load for the closing does not convert it.
    t.FacturacionCierre = true;
    t.DescargaDesdeCierre = 1;
    t.VentanaMinimizada = 1;
    t.TicketAFacturar = 1;
    IMFACTERMINAL w;
    w.Form_Load();
    EXPECT_EQ(t.TipoDocumento, "ALBA");
    EXPECT_TRUE(w.cText72->text().trimmed().isEmpty()) << "no ticket read";
    EXPECT_EQ(facturas(), 1);
    // The closing's steps on invoice 42.
    t.TipoDocumento = QStringLiteral("FACT");
    w.LimpiaDocumento();
    w.cMaskedEdit1->setText(QStringLiteral("15/06/2026"));
    w.cText61->setText(QStringLiteral("42"));
    // Reserves the number the invoice already has, so that saving it keeps 42 instead of drawing a
    // new one.
    sesion().NumeroPreasignado = 42;
    w.LeerFacturas();
    EXPECT_EQ(w.cText72->text().trimmed(), "0000000001");
    // Order matters in these three: the totals are worked out first, the entry is posted from
    // them, and then the invoice is stored.
    w.CalculaTodas();
    w.contable();
    w.GuardaFacturas();
    EXPECT_EQ(asientos(), 1) << "its entry replaced, never a second";
    EXPECT_EQ(valor(data::BaseApuntes, "SELECT COUNT(*) FROM lineaapunte"), lineas);
    EXPECT_EQ(facturas(), 1);
    EXPECT_EQ(t.UltimaFacturaGrabada, 42);
    w.close();
    // Closing the window clears both the closing's mark and the reserved number, so the next
    // ordinary F12 starts from a clean state.
    EXPECT_EQ(t.DescargaDesdeCierre, 0);
    EXPECT_EQ(sesion().NumeroPreasignado, 0);
}

TEST_F(FacturaTerminal, ImpresionYColumnasDeLaVentana)
{
    // Puts the real hooks in place, as this test looks at true printing and at the configurator.
    // The fixture takes them out again at the end.
    InstalaGanchosFacturaTerminal();
    const QString puerto = ImpresoraEnFichero();
    // The till prints invoices with its ticket model.
    pos::FormatoTicket formato;
    // Adds one field to the model. Rows are 240 units high and characters 120 wide, so a field is
    // 20 characters long and starts one character in; row 1 is at 240.
    const auto objeto = [&](const char *clave, const char *grupo, int fila, quint8 seccion) {
        pos::ObjetoFormato o;
        o.Tipo = 2;
        o.Campo = QString::fromLatin1(clave);
        o.Nombre = o.Campo;
        o.BaseDatos = QString::fromLatin1(grupo);
        o.Izquierda = 120;
        o.Arriba = qint16(fila * 240);
        o.AnchoObjeto = 20 * 120;
        o.Seccion = seccion;
        formato.Objetos << o;
    };
    objeto("FACTURANombrecli", "A", 0, 0);
    objeto("FACTURAS2DesArticulo", "B", 1, 1);
    // Two objects give 1: the field holds the index of the last object, not how many there are.
    formato.NumObjetos = qint16(formato.Objetos.size() - 1);
    // The footer begins right below the two rows used, 2 x 240 = 480.
    formato.InicioPie = 480;
    // The model has to be on disk before the window loads, because the window builds its menu of
    // models at that point and ticks the one named in the till's row.
    ASSERT_TRUE(pos::GuardaFichero(CarpetaPrograma() + "/Factura1.fct", formato));
    data::EditaOAnadeFila(data::RsCAJASTABLA, "CAJASINDICE", {QStringLiteral("0001")}, [] {
        data::RsCAJASTABLA->setValue("CAJASIMPFACTURAS", QStringLiteral("0"));
        data::RsCAJASTABLA->setValue("CAJASCONFITICKETFRA", QStringLiteral("Factura1.fct"));
    });

    ticket({{"0000000001", 2, 1.10, 2}, {"0000000002", 1, 12.10, 1}});
    IMFACTERMINAL w;
    carga(w, 1);
    const ui::CommandBarBand *modelos = w.POP->Bands("MODELOSTICKET");
    ASSERT_TRUE(modelos);
    ASSERT_EQ(modelos->Count(), 1);
    EXPECT_TRUE(modelos->Tool(0)->Checked()) << "the till's model";
    EXPECT_FALSE(w.ActiveBar22->Tools("Visualizar")->Enabled());
    EXPECT_EQ(w.ActiveBar22->Tools("Copias")->Text(), "1");

    // The terminal's grid and colours.
    EXPECT_TRUE(w.CUERPOFA->ColHidden(documents::ColumnasLinea::Descuento2));
    EXPECT_EQ(w.cText72->palette().color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));

    w.ActiveBar22->Tools("Copias")->setText("2");
    w.ActiveBar22_ToolClick("Imprimir");
    QFile impreso(puerto);
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray bytes = impreso.readAll();
    EXPECT_TRUE(bytes.startsWith("Ventas de contado")) << bytes.toStdString();
    // The literal is split because a hexadecimal escape takes in every hex digit that follows it,
    // and the "c" of "culo" is one. The byte 0xED is the accented i in cp1252.
    EXPECT_TRUE(bytes.contains("\r\nArt\xed" "culo 01")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nArt\xed" "culo 02"));
    EXPECT_EQ(asientos(), 1) << "printing posts nothing again";

    // Columns hidden in the configurator leave the grid at once.
    ASSERT_FALSE(w.CUERPOFA->ColHidden(documents::ColumnasLinea::Descuento));
    // The click on Columnas opens a modal dialog and does not return until it is closed. The work
    // on the dialog is therefore queued first and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto *c = qobject_cast<pos::CONFIGURADORTERMINAL *>(QApplication::activeModalWidget());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->DOCUMENTO->currentText(), "Facturas");
        // Row 0 is the heading. Column 2 holds the number of the grid column and column 1 its
        // check box, so the row is looked up by number and not by position.
        for (int f = 1; f < c->COLUMNAS->Rows(); ++f)
            if (c->COLUMNAS->TextMatrix(f, 2).toInt() == documents::ColumnasLinea::Descuento)
                c->COLUMNAS->setCellChecked(ui::CellRange(f, 1), ui::FlexGrid::Unchecked);
        // Grabar stores the choice and applies it to the open window; Salir then ends the dialog,
        // without which the click below would never return.
        emit c->botones->ToolClick("Grabar");
        emit c->botones->ToolClick("Salir");
    });
    w.ActiveBar22_ToolClick("Columnas");
    EXPECT_TRUE(w.CUERPOFA->ColHidden(documents::ColumnasLinea::Descuento));
    w.close();
}

TEST_F(FacturaTerminal, LaBarraLlevaCadaHerramientaASuSitio)
{
    ticket({{"0000000001", 1, 1.10, 2}});
    QStringList llamadas;
    // The hooks record their names instead of opening anything. They are set before the window
    // loads because ConfigurarMenu is called while the window is being prepared, ahead of the
    // tools triggered below.
    auto &g = IMFACTERMINAL::ganchos();
    g.ConfigurarMenu = [&](IMFACTERMINAL &) { llamadas << "ConfigurarMenu"; };
    g.Configurar = [&](IMFACTERMINAL &) { llamadas << "Configurar"; };
    g.Columnas = [&](IMFACTERMINAL &) { llamadas << "Columnas"; };
    // Records what would be launched, so the help tool can be checked without opening a page.
    devices::LanzadorGrabador lanzador;
    IMFACTERMINAL w;
    carga(w, 1);
    w.show();

    QStringList herramientas;
    // Separators have no name or caption to compare and are left out. The list fixes the order of
    // the tools as well as their texts.
    for (const auto &t : w.ActiveBar22->Bands("BOTONERA")->ToolList())
        if (t->tipo() != ui::CommandBarTool::Tipo::Separador)
            herramientas << t->Name() + " " + t->Caption();
    EXPECT_EQ(herramientas, (QStringList{"Facturar F12 &Facturar", "Configurar Configurar Impresión", "Copias Nº de Copias",
                                         "Visualizar &Visualizar", "Imprimir &Imprimir ", "Columnas &Columnas",
                                         "Ayuda &Ayuda", "Salir &Salir"}));
    EXPECT_EQ(w.windowTitle(), "Factura");
    EXPECT_TRUE(w.SSPanel1->isHidden());

    for (const char *h : {"Configurar", "Columnas", "Ayuda"})
        w.ActiveBar22->Tools(QString::fromLatin1(h))->action()->trigger();
    EXPECT_EQ(llamadas, (QStringList{"ConfigurarMenu", "Configurar", "Columnas"}));
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, "html\\ProcesosFactura.htm");

    // The hidden "&Procesar" offers no conversion of an invoice; "&Nuevo"
    // and "&Borrar" leave it alone.
    for (const char *boton : {"Command10", "Command6", "Command3"})
        w.findChild<QPushButton *>(QString::fromLatin1(boton))->click();
    for (const char *h : {"TbProcesaPedido", "TbProcesaAlbaran", "TbProcesaFactura"})
        EXPECT_FALSE(w.MenuProcesar->Tools(QString::fromLatin1(h))->Enabled()) << h;
    EXPECT_EQ(documents::NumeroInicial(w.cText61->text()), 42);
    EXPECT_EQ(facturas(), 1);
    // The hidden buttons neither changed the invoice nor asked anything; a question would have
    // been recorded here.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());

    bool cerrada = false;
    // Leaving has to announce itself through this signal and hide the window as well, so both are
    // checked after the click.
    QObject::connect(&w, &IMFACTERMINAL::Cerrada, [&] { cerrada = true; });
    w.ActiveBar22->Tools("Salir")->action()->trigger();
    EXPECT_TRUE(cerrada);
    EXPECT_FALSE(w.isVisible());
}

// One till of the two below: invoices the tickets its list names, one
// window each, as F12 does.
TEST(CajaQueFacturaALaVez, FacturaSusTickets)
{
    // In an ordinary run the variable is not set and the test skips itself. It does its work when
    // started as a separate process by the test below, which passes the folder and the list of
    // tickets.
    const QString carpeta = qEnvironmentVariable("TORVEX_CAJA_DIR");
    if (carpeta.isEmpty())
        GTEST_SKIP() << "run by DosCajasALaVezNoTomanElMismoNumero as one of its tills";
    // Set before any database is opened, so this process works on the files of the test that
    // started it.
    qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
    ui::DialogosGuion dialogos;
    data::AbreBDEmpresas();
    data::AbreBDCajas();
    // There is no fixture here: company, fiscal year, till and series are set up by hand. The
    // company comes before the terminal's databases, and an assertion stops the run if it cannot
    // be made active.
    ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::AbreBDRepresentantes();
    pos::terminal().CajaActiva = QStringLiteral("0001");
    pos::AbreBasesTerminal();
    pos::CalculaFormatosDecimales();
    pos::terminal().CanalCaja = QStringLiteral("T1");
    documents::InstalaContabilizacion();
    for (const QString &n : qEnvironmentVariable("TORVEX_CAJA_TICKETS").split(u',')) {
        // The state is filled in again for each ticket because the previous load has changed the
        // document type to FACT.
        pos::terminal().TicketAFacturar = n.toDouble();
        pos::terminal().TipoDocumento = QStringLiteral("ALBA");
        IMFACTERMINAL w;
        w.Form_Load();
        EXPECT_TRUE(w.HayFactura()) << n.toStdString();
    }
    // Meeting the other till on the same counter must not end in a message to the seller, so no
    // dialog at all is accepted.
    EXPECT_TRUE(dialogos.Peticiones().isEmpty());
    // Undoes by hand what the fixture's clean-up does for the other tests.
    documents::FijaPasosContables(nullptr);
    data::CIERRABASES();
}

TEST_F(FacturaTerminal, DosCajasALaVezNoTomanElMismoNumero)
{
    constexpr int kPorCaja = 10;
    QStringList listas[2];
    // Tickets are dealt out in turn: 1, 3, 5 and so on to the first till, 2, 4, 6 and so on to the
    // second. Each has one line, which the checks below rely on.
    for (int i = 0; i < 2 * kPorCaja; ++i)
        listas[i % 2] << QString::number(qint64(ticket({{"0000000001", double(i + 1), 1.10, 2}})));
    // This process closes its databases before the two tills work on the same files and opens them
    // again afterwards, so the results are read from what they left on disk.
    data::CIERRABASES();
    // The test name and the variable names are plain text, and have to match those of the test
    // above; with another variable name the child would skip itself.
    test::PuestosALaVez("CajaQueFacturaALaVez.FacturaSusTickets", "TORVEX_CAJA_DIR",
                        {{{"TORVEX_CAJA_TICKETS", listas[0].join(u',')}}, {{"TORVEX_CAJA_TICKETS", listas[1].join(u',')}}});
    pos::AbreBasesTerminal();
    // Each ticket's lines name one invoice, whose lines name that ticket back.
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        "SELECT ALBARAN2Numero, ALBARAN2DocuVa FROM ALBARANESLineas WHERE ALBARAN2Canal = 'T1' ORDER BY ALBARAN2DocuVa",
        dao::RecordsetType::Snapshot);
    QList<double> numeros;
    // Sorted by invoice number and with one line per ticket, the rows give the invoice numbers
    // directly. A repeated number or a gap makes the list differ from 42, 43 and so on up to 61.
    for (; !rs->eof(); rs->MoveNext()) {
        const double factura = rs->value(1).toDouble();
        numeros << factura;
        EXPECT_EQ(valor(data::BaseFacturas,
                        "SELECT FACTURAS2DocuViene FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2Canal = 'T1'",
                        {factura}),
                  rs->value(0).toDouble());
    }
    rs->Close();
    QList<double> esperados;
    for (int i = 0; i < 2 * kPorCaja; ++i)
        esperados << 42 + i;
    EXPECT_EQ(numeros, esperados) << "42 to 61, none twice, none skipped";
    EXPECT_EQ(facturas(), 2 * kPorCaja);
    // The counter ends on the last number given out, 41 + 20 = 61, so neither till drew a number
    // it did not use.
    EXPECT_EQ(contadorFacturas(), 41 + 2 * kPorCaja);
    EXPECT_EQ(asientos(), 2 * kPorCaja);
}

} // namespace
