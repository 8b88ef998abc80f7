// The till's closing: the session's paid tickets become invoices saved
// through the document engine, then the session is closed and the terminal
// ends.

#include "documents/ciclo/CicloDePrueba.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/empresa/TiposIva.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "pos/terminal/CierreCaja.h"
#include "pos/terminal/EstadoTerminal.h"
#include "programs/QuintavoTerm/CierreTerminal.h"
#include "support/CasosIva.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::test;
using pos::CierreCaja;
using pos::TicketCierre;

namespace {

// Tickets of a session: (customer, total) in the order the closing reads them.
std::vector<TicketCierre> tickets(std::initializer_list<std::pair<const char *, double>> v)
{
    // Numbers run from 1 in list order, which is what the expected plans such as "1+2|3" refer to.
    // Each ticket has a single line, number 1; the payment method and the day stay empty until
    // pagados or vendidos fills them, so plain cases differ by customer and amount alone.
    std::vector<TicketCierre> t;
    double n = 1;
    for (const auto &[cliente, total] : v)
        t.push_back({n++, QString::fromLatin1(cliente), total, {1}, {}, {}, {}});
    return t;
}

// The same tickets, each paid with its method, in order.
std::vector<TicketCierre> pagados(std::vector<TicketCierre> t, std::initializer_list<const char *> formas)
{
    // Methods are matched to tickets by position. The list may be shorter than the tickets,
    // leaving the rest without a method, but not longer, since the index is not checked.
    size_t i = 0;
    for (const char *f : formas)
        t[i++].formaPago = QString::fromLatin1(f);
    return t;
}

// The same tickets, each sold on its day, in order.
std::vector<TicketCierre> vendidos(std::vector<TicketCierre> t, std::initializer_list<QDate> dias)
{
    size_t i = 0;
    for (const QDate &d : dias)
        t[i++].fecha = d;
    return t;
}

// Each invoice as its tickets' numbers, "1+2|3", and the refused ones.
std::pair<QString, QString> plan(const std::vector<TicketCierre> &t, const QSet<QString> &agrupan, double maximo)
{
    // The planner gets its two customer facts through callbacks, so these cases need no database:
    // who groups comes from the set, and the same maximum applies to whichever customer is asked
    // about. The plan lists tickets by pointer, so the vector must stay alive while the plan is
    // read.
    const CierreCaja::Plan p = CierreCaja::PlaneaFacturas(
        t, [&](const QString &c) { return agrupan.contains(c); }, [&](const QString &) { return maximo; });
    QStringList facturas, rechazados;
    for (const auto &f : p.facturas) {
        QStringList n;
        for (const TicketCierre *x : f)
            n << QString::number(x->numero);
        facturas << n.join('+');
    }
    for (const TicketCierre *x : p.rechazados)
        rechazados << QString::number(x->numero);
    return {facturas.join('|'), rechazados.join('|')};
}

// Tickets are packed in reading order, without going back to fill an earlier invoice. With a
// maximum of 100, the amounts 40, 120 and 30 give "1|3" and refuse 2, although 40 + 30 would fit
// together. A change of customer, payment method or day also closes the invoice being filled. The
// amounts 33.3 and 33.4 have no exact binary form, so the comparison with the maximum must not
// split an invoice over a rounding residue.
TEST(PlanCierre, ElMaximoDelClienteQueAgrupaPartePorImporteYRechazaLoQueLoSupera)
{
    const struct {
        const char *caso;
        std::vector<TicketCierre> tickets;
        QSet<QString> agrupan;
        double maximo;
        const char *facturas, *rechazados;
    } casos[] = {
        {"40+50 and then 30", tickets({{"A", 40}, {"A", 50}, {"A", 30}}), {"A"}, 100, "1+2|3", ""},
        {"a sum equal to the maximum stays", tickets({{"A", 60}, {"A", 40}}), {"A"}, 100, "1+2", ""},
        {"cents add up exactly", tickets({{"A", 33.3}, {"A", 33.3}, {"A", 33.4}}), {"A"}, 100, "1+2+3", ""},
        {"a refused ticket ends the invoice being filled", tickets({{"A", 40}, {"A", 120}, {"A", 30}}), {"A"}, 100,
         "1|3", "2"},
        {"a refused first ticket makes no invoice", tickets({{"A", 120}, {"A", 30}}), {"A"}, 100, "2", "1"},
        {"no maximum: one invoice", tickets({{"A", 400}, {"A", 500}}), {"A"}, 0, "1+2", ""},
        {"a negative maximum is none", tickets({{"A", 400}, {"A", 500}}), {"A"}, -5, "1+2", ""},
        {"not grouping: one per ticket whatever the maximum", tickets({{"B", 400}, {"B", 5}, {"B", 5}}), {"A"}, 100,
         "1|2|3", ""},
        {"the next customer starts a new invoice", tickets({{"A", 10}, {"A", 10}, {"C", 10}, {"C", 10}}), {"A", "C"},
         100, "1+2|3+4", ""},
        {"one invoice per payment method", pagados(tickets({{"A", 10}, {"A", 10}, {"A", 10}}), {"0001", "0001", "0006"}),
         {"A"}, 0, "1+2|3", ""},
        {"the method's run within the maximum", pagados(tickets({{"A", 60}, {"A", 60}, {"A", 10}}), {"0001", "0001", "0006"}),
         {"A"}, 100, "1|2|3", ""},
        {"a session past midnight: one invoice per day",
         vendidos(tickets({{"A", 10}, {"A", 10}, {"A", 10}}), {QDate(2026, 9, 30), QDate(2026, 9, 30), QDate(2026, 10, 1)}),
         {"A"}, 0, "1+2|3", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [facturas, rechazados] = plan(c.tickets, c.agrupan, c.maximo);
        EXPECT_EQ(facturas, c.facturas);
        EXPECT_EQ(rechazados, c.rechazados);
    }
}

// A posting that fails for one invoice of the closing, as a locked journal would.
struct PostingQueFalla : documents::ContabilizacionDocumentos {
    // Counts postings from 1, so falla = 2 makes the second one fail and the default 0 makes none
    // fail.
    int llamadas = 0;
    int falla = 0;
    void contable(documents::Documento &d, const documents::RegistroDocumento &r) override
    {
        // Thrown before the base class posts, when the invoice is already under way, so the
        // closing has to undo whatever it had stored for it. Later calls post normally, which lets
        // a test see that the closing goes on after a failure.
        if (++llamadas == falla)
            throw dao::Error(dao::err::CannotLock, QStringLiteral("lineaapunte"));
        ContabilizacionDocumentos::contable(d, r);
    }
};

// The sales-cycle company (its customer 0000000042 grouping), till "0001" in its third session (the
// second closed), seller 0101, a customer who groups up to 100 € per
// invoice (0000000042) and one who does not (0000000043). Tickets are sales
// delivery notes of series 00 as the till stores them.
struct CierreCajaPrueba : CicloDePrueba {
    CierreCajaPrueba()
    {
        // The clock is fixed because the closing stamps its date and time on the session row, and
        // the tests compare both to the second.
        FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(21, 5, 30)));
        data::CreaBDOperaciones();
        data::AbreBDOperaciones();
        data::CreaBDMovimientos();
        data::AbreBDMovimientos();
        pos::EstadoTerminal &t = pos::terminal();
        // terminal() is shared state that outlives a test, so it is reset before the till, seller,
        // series and session are set. The closing takes its tickets and its session row from these
        // values.
        t = pos::EstadoTerminal{};
        t.CajaActiva = "0001";
        t.VendedorActivo = "0101";
        t.CanalCaja = "00";
        t.NumeroAperturaActiva = 3;
        fila(data::RsREPTABLA, {{"REPCODIGO", "0101"}, {"REPDESCRI", "Marta Ruiz"}});
        // A null CIERREFECHA is what marks session 3 as open. Session 2 carries a date and a user
        // of its own so that a closing that touched the wrong row would show in Sesiones().
        data::BaseOperaciones->Execute(
            "INSERT INTO APERTURACIERRECAJA (CODIGOCAJA, NUMEROAPERTURACIERRE, APERTURASALDO, CIERREFECHA, CIERREUSUARIO) "
            "VALUES ('0001', 2, 50, ?, '0007'), ('0001', 3, 80, NULL, NULL)",
            {QDate(2026, 6, 14)});
        data::BaseClientes->Execute(
            "UPDATE ClientesTabla SET CliMaximoFactura = 100 WHERE CliCodigo = '0000000042'");
        // The maximum of 10 is far below most tickets the tests sell to this customer. They must
        // still be invoiced, because the maximum counts for grouping customers alone; a ticket of
        // 60,50 refused here would reveal the mistake.
        Cliente({{"CliCodigo", "0000000043"}, {"CliNombre", "Talleres Ebro"}, {"CliPGC", 4300000043.0},
                 {"AgruparAlbaranes", "0"}, {"CliMaximoFactura", 10.0}});
        Cuenta("4300000043", "Talleres Ebro");
    }
    ~CierreCajaPrueba() override
    {
        // Undoes the two pieces of state that live outside the fixture, the terminal and the
        // clock, so that the next test does not inherit this till or this date.
        pos::terminal() = pos::EstadoTerminal{};
        FijaAhora(QDateTime());
    }

    // A ticket of one line at 21 % VAT stored as the till stores it.
    double Ticket(const char *cliente, const char *articulo, const char *precio, int estado = 1, double sesion = 3)
    {
        // The note is typed and saved through the document window, then DeLaCaja turns it into a
        // ticket. The price is without VAT: "30" at 21 % makes a ticket of 36,30, and that total
        // is what counts against the customer's maximum. The number returned identifies the ticket
        // in the later checks.
        Nuevo("ALBA", "15/06/2026", cliente);
        FijaCaja(d, "cText7", "0101");
        Linea(1, articulo, "1", precio, "21", "1", "7000000001");
        FijaTextoCelda(d, 1, C::Almacen, "0001");
        Calcula();
        EXPECT_TRUE(Graba()) << Mensajes().toStdString();
        return DeLaCaja(estado, sesion);
    }

    // The note just saved made a ticket of the till, in the state and session.
    double DeLaCaja(int estado = 1, double sesion = 3)
    {
        // The number is read from the window, so this must run right after the save, before
        // another Nuevo replaces the document.
        const double n = documents::NumeroInicial(TextoCaja(d, "cText61"));
        // The closing picks tickets by these columns: till 0001, the active session and state 1
        // for paid. Passing another state or session gives a ticket that it must leave alone.
        data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANCodigoCaja = '0001', ALBARANNumeroArqueo = 4, "
                                     "ALBARANNumeroAperturaCierre = ?, ALBARANCampoLibreDouble5 = ? WHERE "
                                     "ALBARANNumero = ? AND ALBARANCanal = '00'",
                                     {sesion, double(estado), n});
        return n;
    }

    static QStringList Facturas()
    {
        return Filas(data::BaseFacturas, "SELECT FACTURANumero, FACTURANumcli, FACTURATotal FROM FacturaTabla "
                                         "ORDER BY FACTURANumero");
    }
    // invoice|line|ticket for every invoice line.
    static QStringList LineasFacturas()
    {
        return Filas(data::BaseFacturas, "SELECT FACTURAS2Numero, FACTURAS2Linea, FACTURAS2DocuViene FROM "
                                         "FACTURASLineas ORDER BY FACTURAS2Numero, FACTURAS2Linea");
    }
    // ticket|invoice for every ticket line.
    static QStringList Enlaces()
    {
        // An ALBARAN2DocuVa of 0 means that the line has not been invoiced yet. The order is by
        // ticket alone, which is enough while each ticket has one line; the test with a ticket of
        // three lines runs its own query ordered by line.
        return Filas(data::BaseAlbaranes, "SELECT ALBARAN2Numero, ALBARAN2DocuVa FROM ALBARANESLineas ORDER BY "
                                          "ALBARAN2Numero");
    }
    void CierraCasosIva(const std::vector<test::CasoIva> &casos);

    static QStringList Sesiones()
    {
        // Null columns come out as empty text, so an open session reads "3|||..." and a closed one
        // "3|" followed by its date. Session 2 is the first row, which is why the tests look at
        // index 1 for session 3.
        return Filas(data::BaseOperaciones,
                     "SELECT NUMEROAPERTURACIERRE, CIERREFECHA, CIERREHORA, CIERREUSUARIO, CIERRENOMBREUSUARIO, "
                     "CIERRESALDO FROM APERTURACIERRECAJA ORDER BY NUMEROAPERTURACIERRE");
    }

    // Runs the terminal's whole closing with the printing and the end of the program replaced by
    // flags. The flags are set but not cleared here, so the caller initialises them, and a second
    // run in the same test starts from what the first one left.
    bool Cierra(bool *impreso, bool *terminado)
    {
        quintavo::AccionesCierre a;
        a.saldo = 1234.56;
        a.imprime = [=] { *impreso = true; };
        a.termina = [=] { *terminado = true; };
        return quintavo::RealizaCierre(a);
    }
};

TEST_F(CierreCajaPrueba, FacturaLosTicketsCobradosCierraLaSesionYTerminaElPrograma)
{
    // Customer 42 groups up to 100 €: 36,30 + 48,40 fill one invoice, 24,20
    // would pass the maximum and starts the next, 108,90 is refused.
    const double a = Ticket("0000000042", "TORNILLO", "30");
    const double b = Ticket("0000000042", "TALADRO", "40");
    const double c = Ticket("0000000042", "LIBRO", "20");
    const double refusado = Ticket("0000000042", "TALADRO", "90");
    // Customer 43 does not group: one invoice per ticket, maximum or not.
    const double e = Ticket("0000000043", "TORNILLO", "50");
    const double f = Ticket("0000000043", "LIBRO", "10");
    // Left alone: pending, invoiced from the sales screen, another session.
    const double pendiente = Ticket("0000000042", "LIBRO", "5", 2);
    const double facturado = Ticket("0000000042", "LIBRO", "6", 5);
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 44 WHERE ALBARAN2Numero = ?", {facturado});
    const double otraSesion = Ticket("0000000042", "LIBRO", "7", 1, 2);
    // Saving the tickets may have left requests in the script, so it is emptied here. After that,
    // Peticiones()[0] is the closing's first question.
    guion.Limpia();

    // Five answers in the order of the requests: confirm the closing, acknowledge the refused
    // ticket, acknowledge the summary, accept printing, acknowledge the end. Without a refused
    // ticket there is one request less, as in the tests that script four.
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbYes).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    EXPECT_TRUE(impreso);
    EXPECT_TRUE(terminado);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" | ").toStdString();

    const auto &p = guion.Peticiones();
    // An assertion that stops the test, since the checks below index the list up to 4.
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0].texto, "¿Desea realmente realizar el cierre de caja?");
    EXPECT_EQ(p[0].titulo, "Cierre de Caja");
    // The amount shown includes VAT: 90 + 21 % = 108,90, above the maximum of 100,00 even on its
    // own, so no grouping could make it fit.
    EXPECT_EQ(p[1].texto, QString("Albarán número: %1\r\nImporte: 108,90 €\r\nMáximo por factura: 100,00 €\r\n\r\n"
                                  "Está intentando facturar un albarán con un importe superior al máximo permitido "
                                  "para este cliente, por favor modifique el albarán antes de facturar de nuevo")
                              .arg(refusado));
    EXPECT_EQ(p[1].titulo, "KESTRELON QUINTAVO.- Cierre de caja");
    EXPECT_EQ(p[1].icono, ui::vbCritical);
    EXPECT_EQ(p[2].texto, QString("Se han emitido 4 facturas de la serie 00: números 45-48.\n"
                                  "Albaranes no facturados por superar el máximo por factura del cliente: %1.\n\n"
                                  "La caja ha quedado cerrada.")
                              .arg(refusado));
    EXPECT_EQ(p[3].texto, "¿Desea imprimir el Cierre de caja?");
    EXPECT_EQ(p[3].titulo, "Imprimir arqueo");
    EXPECT_EQ(p[4].texto, "A continuación se cerrará Quintavo");
    EXPECT_EQ(p[4].titulo, "Quintavo");

    // Consecutive numbers after the series' 44, the refusal drawing none;
    // totals recomputed from the lines.
    EXPECT_EQ(Facturas(), QStringList({"45|0000000042|84.7", "46|0000000042|24.2", "47|0000000043|60.5",
                                       "48|0000000043|12.1"}));
    // The counter holds the last number used. From 44, four invoices leave it at 48; had the
    // refused ticket drawn a number, it would stand at 49 and the series would have a gap.
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 48);
    const auto n = [](double x) { return QString::number(x); };
    EXPECT_EQ(LineasFacturas(), QStringList({"45|1|" + n(a), "45|2|" + n(b), "46|1|" + n(c), "47|1|" + n(e),
                                             "48|1|" + n(f)}));
    // Each invoiced ticket line points to its invoice. The refused, the pending and the other
    // session's tickets keep 0, and the one invoiced earlier keeps its 44, so the closing has not
    // taken it twice.
    EXPECT_EQ(Enlaces(), QStringList({n(a) + "|45", n(b) + "|45", n(c) + "|46", n(refusado) + "|0", n(e) + "|47",
                                      n(f) + "|48", n(pendiente) + "|0", n(facturado) + "|44", n(otraSesion) + "|0"}));
    // The tickets keep their states.
    EXPECT_EQ(Filas(data::BaseAlbaranes, "SELECT ALBARANCampoLibreDouble5 FROM AlbaranesTabla ORDER BY ALBARANNumero"),
              QStringList({"1", "1", "1", "1", "1", "1", "2", "5", "1"}));

    // One journal entry per invoice, each balanced, named in its invoice.
    const QStringList asientos =
        Filas(data::BaseFacturas, "SELECT FACTURANumeroAsiento FROM FacturaTabla ORDER BY FACTURANumero");
    ASSERT_EQ(asientos.size(), 4);
    // Four different numbers in the invoices and four in the journal: no two invoices share an
    // entry, and none was left by the refused ticket.
    EXPECT_EQ(QSet<QString>(asientos.begin(), asientos.end()).size(), 4);
    EXPECT_EQ(Filas(data::BaseApuntes, "SELECT DISTINCT NumeroAsiento FROM lineaapunte").size(), 4);
    for (const QString &asiento : asientos) {
        SCOPED_TRACE(asiento.toStdString());
        // An entry without lines would also balance, so the next check requires that there are
        // some.
        EXPECT_EQ(Descuadre(Diario(asiento)), 0);
        EXPECT_FALSE(Diario(asiento).empty());
    }

    // The session date is stored without its time, which goes in a column of its own. A bare time
    // reads as falling on 1899-12-30, day zero of Access dates. The user's name comes from the
    // seller's row, and the balance is the one passed in AccionesCierre.
    EXPECT_EQ(Sesiones(), QStringList({"2|2026-06-14T00:00:00.000||0007||", "3|2026-06-15T00:00:00.000|1899-12-30T21:05:30.000|0101|Marta "
                                                                   "Ruiz|1234.56"}));
}

// Cases of the VAT table, each a paid ticket whose lines collected the
// table's amounts with their VAT in: the closing's invoice of each holds
// the table's classes with VAT included, and totals what was collected.
void CierreCajaPrueba::CierraCasosIva(const std::vector<test::CasoIva> &casos)
{
    // Codes 1 to 3 at the table's rates, posted to the accounts of their rows.
    for (int tipo : {1, 2, 3})
        data::BaseTiposIva->Execute("UPDATE IVATAB SET TipoIVA = ? WHERE CodiIVA = ?",
                                    {test::TasaDeTipo(tipo), QString::number(tipo)});
    for (const test::CasoIva &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Customer 43 does not group, so each case gets an invoice of its own. Invoices are
        // numbered in ticket order, which lets the check below match the nth invoice with the nth
        // case.
        Nuevo("ALBA", "15/06/2026", "0000000043");
        FijaCaja(d, "cText7", "0101");
        for (size_t i = 0; i < c.lineas.size(); ++i) {
            const test::LineaCasoIva &l = c.lineas[i];
            const int f = int(i) + 1;
            // The temporary byte arrays behind constData() live until the end of this full
            // statement, so the pointers are valid during the call. Kept in variables for later
            // use, they would dangle.
            Linea(f, "LIBRO", l.cantidad.c_str(), l.precio.c_str(),
                  QString::number(test::TasaDeTipo(l.tipo)).toLatin1().constData(),
                  QString::number(l.tipo).toLatin1().constData(), "7000000001");
            FijaTextoCelda(d, f, C::Descuento, QString::fromUtf8(l.dto));
            FijaTextoCelda(d, f, C::Almacen, "0001");
        }
        Calcula();
        ASSERT_TRUE(Graba()) << Mensajes().toStdString();
        const double n = DeLaCaja();
        // What the till stores beside each line: what it collected.
        for (size_t i = 0; i < c.lineas.size(); ++i)
            data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2ImporteTPV = ? WHERE ALBARAN2Numero = ? "
                                         "AND ALBARAN2Canal = '00' AND ALBARAN2Linea = ?",
                                         {c.lineas[i].importe, n, double(i + 1)});
    }
    guion.Limpia();
    // Printing is declined here, so four answers are enough: confirm, summary, no printing, end.
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" | ").toStdString();

    const QStringList facturas =
        Filas(data::BaseFacturas, "SELECT FACTURATIPO1, FACTURABases1, FACTURACuotas1, FACTURATIPO2, FACTURABases2, "
                                  "FACTURACuotas2, FACTURATIPO3, FACTURABases3, FACTURACuotas3, FACTURATotal "
                                  "FROM FacturaTabla ORDER BY FACTURANumero");
    // Must stop the test on a mismatch, because the loop reads one row per case by index.
    ASSERT_EQ(facturas.size(), qsizetype(casos.size()));
    for (size_t n = 0; n < casos.size(); ++n) {
        SCOPED_TRACE(casos[n].nombre);
        // Each row holds ten values: three groups of rate, base and VAT at positions 0 to 8, then
        // the total at 9. For the second class, k = 1, they are v[3], v[4] and v[5].
        const QStringList v = facturas[qsizetype(n)].split(u'|');
        std::vector<test::ClaseCasoIva> clases;
        for (int k = 0; k < 3; ++k)
            if (v[3 * k].toDouble() != 0)
                clases.push_back({v[3 * k].toInt(), v[3 * k + 1].toDouble(), v[3 * k + 2].toDouble()});
        // Both sides go through Figuras, so amounts are compared as the same text rather than as
        // raw doubles.
        EXPECT_EQ(test::Figuras(clases, v[9].toDouble()), test::Figuras(casos[n].clasesConIva, casos[n].cobrado));
    }
}

TEST_F(CierreCajaPrueba, CasosIvaPorLaFacturaDelCierre)
{
    CierraCasosIva(test::CasosIva());
}

TEST_F(CierreCajaPrueba, CasosIvaAlAzarPorLaFacturaDelCierre)
{
    CierraCasosIva(test::CasosIvaAlAzar(1219, 100));
}

// Three tickets of one invoice, each line as the till split what it
// collected: split anew the invoice's 30,60 would give a line a cent less.
// The small ticket's VAT is off in its last digits, as a currency taken to
// pesetas and back leaves it, and is still its 0,10 (the invoice was split
// anew: 15,49 for the first line's 15,50).
TEST_F(CierreCajaPrueba, LasLineasDeLaFacturaSonLasDeSusTicketsConSuIvaDeVueltaDePesetas)
{
    const double a = Ticket("0000000042", "TORNILLO", "12,40");
    const double b = Ticket("0000000042", "LIBRO", "0,50");
    const double c = Ticket("0000000042", "TORNILLO", "12,39");
    // Overwrites the saved line with what the till would have stored, keeping both views of the
    // sale: quantity, price, base and VAT, and beside them the amount collected. The unit price
    // with VAT is derived from it: 18,75 / 1,25 = 15,00 for the first ticket.
    const auto guarda = [](double ticket, double cantidad, double precio, double base, double iva, double cobrado) {
        data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2Cantidad = ?, ALBARAN2Precio = ?, "
                                     "ALBARAN2Importe = ?, ALBARAN2CuotaIVA = ?, ALBARAN2PrecioTPV = ?, "
                                     "ALBARAN2ImporteTPV = ? WHERE ALBARAN2Numero = ? AND ALBARAN2Canal = '00'",
                                     {cantidad, precio, base, iva, cobrado / cantidad, cobrado, ticket});
    };
    // The amounts are rounded line by line: 1,25 x 12,40 = 15,50, with 3,25 of VAT, makes 18,75.
    // In the third, 0,75 x 12,39 = 9,2925 becomes 9,29, and with 1,96 makes 11,25. Together with
    // the 0,60 of the second they give 30,60.
    guarda(a, 1.25, 12.40, 15.50, 3.25, 18.75);
    guarda(b, 1, 0.50, 0.50, 0.10000000000000002, 0.60);
    guarda(c, 0.75, 12.39, 9.29, 1.96, 11.25);
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" | ").toStdString();
    // Each line must arrive with its ticket's own base and VAT. The stray digits of the second VAT
    // amount must be gone too: it is expected as 0.1.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURAS2Linea, FACTURAS2Cantidad, FACTURAS2Precio, FACTURAS2Importe, "
                                        "FACTURAS2CuotaIVA FROM FACTURASLineas ORDER BY FACTURAS2Linea"),
              QStringList({"1|1.25|12.4|15.5|3.25", "2|1|0.5|0.5|0.1", "3|0.75|12.39|9.29|1.96"}));
    // The invoice's figures are the sums of its lines: 15,50 + 0,50 + 9,29 = 25,29 and 3,25 + 0,10
    // + 1,96 = 5,31, which add up to the 30,60 collected.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURABases1, FACTURACuotas1, FACTURATotal FROM FacturaTabla"),
              QStringList({"25.29|5.31|30.6"}));
}

TEST_F(CierreCajaPrueba, UnaFacturaQueFallaNoDejaNadaSuyoYLaCajaSigueAbiertaHastaCerrarlaDeNuevo)
{
    const double a = Ticket("0000000043", "TORNILLO", "50");
    const double b = Ticket("0000000043", "LIBRO", "10");
    const double c = Ticket("0000000043", "TALADRO", "20");
    guion.Limpia();

    PostingQueFalla fallo;
    // Customer 43 gets one invoice per ticket, each posted once, so the second posting belongs to
    // ticket b. A ticket follows it to show that one failure does not stop the others.
    fallo.falla = 2;
    documents::FijaPasosContables(&fallo);
    // Yes, the engine's own failure message, the closing's.
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    // A single invoice that fails keeps the session open, so neither the printing nor the end of
    // the program may be reached, even though two invoices were saved.
    EXPECT_FALSE(Cierra(&impreso, &terminado));
    EXPECT_FALSE(impreso);
    EXPECT_FALSE(terminado);
    ASSERT_EQ(guion.Peticiones().size(), 3);
    EXPECT_TRUE(guion.Peticiones()[1].texto.contains(dao::Error(dao::err::CannotLock, "lineaapunte").description()));
    EXPECT_EQ(guion.Peticiones()[2].texto,
              "Se han emitido 2 facturas de la serie 00: números 45-46.\n"
              "No se ha podido facturar 1 ticket; no se ha guardado nada de su factura.\n\n"
              "La caja sigue abierta. Vuelva a realizar el cierre para terminarlo.");

    // The second ticket's invoice left nothing: no header, line, link,
    // entry or number; the third took the number back.
    const auto n = [](double x) { return QString::number(x); };
    // Each invoice stands or falls alone. Ticket b's invoice had taken 46 when its posting failed;
    // undoing it gave the number back, and c's invoice used it. The series therefore has no gap.
    EXPECT_EQ(LineasFacturas(), QStringList({"45|1|" + n(a), "46|1|" + n(c)}));
    EXPECT_EQ(Enlaces(), QStringList({n(a) + "|45", n(b) + "|0", n(c) + "|46"}));
    EXPECT_EQ(Filas(data::BaseApuntes, "SELECT DISTINCT NumeroAsiento FROM lineaapunte").size(), 2);
    // The counter was undone with the failed invoice, so it ends at the last number really stored.
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 46);
    // Three bars after the 3 mean that date and time are still empty, so the session can be closed
    // again.
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|||"));

    // Run again once the journal is back: only what was left is invoiced.
    documents::InstalaContabilizacion();
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    // Still false, now because printing was answered with No, while the end of the program is
    // reached.
    EXPECT_FALSE(impreso);
    EXPECT_TRUE(terminado);
    EXPECT_EQ(guion.Peticiones()[1].texto, "Se ha emitido 1 factura de la serie 00: número 47.\n\nLa caja ha quedado "
                                           "cerrada.");
    // The retry finds ticket b by its lines still at 0, and gives it the next free number, 47,
    // after that of the later ticket c. The lines of a and c do not appear a second time.
    EXPECT_EQ(LineasFacturas(), QStringList({"45|1|" + n(a), "46|1|" + n(c), "47|1|" + n(b)}));
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|2026-06-15T00:00:00.000|"));
}

TEST_F(CierreCajaPrueba, LaFacturaDeOtroPuestoEnMedioDeLaSerieNiSePisaNiSeContabiliza)
{
    // These two tickets would take 45 and 46 if nothing stood in between.
    const double a = Ticket("0000000043", "LIBRO", "10");
    const double b = Ticket("0000000043", "LIBRO", "20");
    // Stored by another workstation with the counter left behind it.
    fila(data::TablaFacturas, {{"FACTURANumero", 46.0}, {"FACTURACanal", "00"}, {"FACTURANumcli", "0000000042"},
                                {"FACTURATotal", 7.0}, {"FACTURANumeroAsiento", "0000999"}});
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    // The counter stands at 44 and knows nothing of the stored 46. The first ticket takes 45; for
    // the second, 46 is found in use and skipped, so it becomes 47. The other workstation's row
    // keeps its customer and its total of 7.
    EXPECT_EQ(Facturas(), QStringList({"45|0000000043|12.1", "46|0000000042|7", "47|0000000043|24.2"}));
    const auto n = [](double x) { return QString::number(x); };
    EXPECT_EQ(LineasFacturas(), QStringList({"45|1|" + n(a), "47|1|" + n(b)}));
    // The foreign invoice keeps its own entry number, and the next check finds two entries in the
    // journal, one for each invoice of this closing. Posting the whole range 45-47 would have
    // given three.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = 46"),
              QStringList{"0000999"});
    EXPECT_EQ(Filas(data::BaseApuntes, "SELECT DISTINCT NumeroAsiento FROM lineaapunte").size(), 2);
    // Numbers that are not consecutive are listed one by one, since "45-47" would claim the other
    // workstation's invoice.
    EXPECT_EQ(guion.Peticiones()[1].texto, "Se han emitido 2 facturas de la serie 00: números 45, 47.\n\nLa caja ha "
                                           "quedado cerrada.");
}

TEST_F(CierreCajaPrueba, LaComisionDeLaLineaDelTicketPasaALaFacturaSinTocarLaDeUnPedidoDelMismoNumero)
{
    const double t = Ticket("0000000043", "TALADRO", "40");
    // Both rows share number, article, line, series and representative, and differ in
    // COMISIONESDOCUMENTO and the percentage. A lookup that left the document type out would mix
    // them up.
    const auto comision = [&](const char *documento, double porcentaje) {
        fila(data::RsCOMISIONESTAB, {{"COMIDOCUMENTO", t}, {"COMIARTICULO", "TALADRO"}, {"COMILINEA", 1.0},
                                     {"COMISIONESDOCUMENTO", documento}, {"COMICANAL", "00"},
                                     {"COMIREPRESENTANTE", "0101"}, {"COMICOMISION", porcentaje}});
    };
    comision("ALBA", 5);
    // An order that happens to share the ticket's number keeps its own row.
    comision("PEDI", 8);
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    // The ticket's row stays as it was and the invoice gets a new one under number 45, with its
    // amount worked out: 5 % of the base of 40 is 2. The order's row keeps its 8 % and its amount
    // of 0.
    EXPECT_EQ(Filas(data::BaseComisiones, "SELECT COMIDOCUMENTO, COMISIONESDOCUMENTO, COMILINEA, COMIREPRESENTANTE, "
                                          "COMICOMISION, COMIIMPCOMISION FROM COMISIONESTAB ORDER BY "
                                          "COMISIONESDOCUMENTO, COMIDOCUMENTO"),
              QStringList({QString("%1|ALBA|1|0101|5|0").arg(t), "45|FACT|1|0101|5|2", QString("%1|PEDI|1|0101|8|0").arg(t)}));
}

TEST_F(CierreCajaPrueba, SoloPasanALaFacturaLasLineasListadasQueSiguenPendientes)
{
    // A ticket of three lines; the closing lists it, then another workstation
    // invoices its second line before this invoice's unit reads it again.
    Nuevo("ALBA", "15/06/2026", "0000000043");
    FijaCaja(d, "cText7", "0101");
    Linea(1, "TORNILLO", "1", "30", "21", "1", "7000000001");
    Linea(2, "TALADRO", "1", "40", "21", "1", "7000000001");
    Linea(3, "LIBRO", "2", "20", "21", "1", "7000000001");
    Calcula();
    ASSERT_TRUE(Graba()) << Mensajes().toStdString();
    const double t = documents::NumeroInicial(TextoCaja(d, "cText61"));
    data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANCodigoCaja = '0001', "
                                 "ALBARANNumeroAperturaCierre = 3, ALBARANCampoLibreDouble5 = 1 WHERE ALBARANNumero = ?",
                                 {t});
    // The list is taken before the other workstation steps in, so it still names all three lines.
    // GrabaLineasFactura must check each of them again when it writes.
    const std::vector<TicketCierre> listados = CierreCaja::TicketsCobrados();
    ASSERT_EQ(listados.size(), 1u);
    EXPECT_EQ(listados[0].lineas, std::vector<double>({1, 2, 3}));
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 99 WHERE ALBARAN2Linea = 2");

    // Only what was listed counts: line 1 left out of the list stays pending.
    TicketCierre sinLaPrimera = listados[0];
    sinLaPrimera.lineas = {2, 3};
    const struct {
        const char *caso;
        // Held by reference, so listados and sinLaPrimera must outlive the table of cases.
        const TicketCierre &ticket;
        QStringList lineas; // line|article|quantity|ticket
        QStringList enlaces; // line|invoice
    } casos[] = {
        {"listadas todas", listados[0], {"1|TORNILLO|1|%1", "2|LIBRO|2|%1"}, {"1|50", "2|99", "3|50"}},
        {"sin la primera", sinLaPrimera, {"1|LIBRO|2|%1"}, {"1|0", "2|99", "3|50"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The unit is opened before the lines are written, so that the rollback at the end of the
        // case can take the links back.
        dao::UnitOfWork unidad(data::BaseAlbaranes);
        documents::FacturaReunida f;
        f.numero = 50;
        f.serie = "00";
        // Works on both sides at once: it adds the lines to the invoice in memory, and writes the
        // invoice's number into the ticket lines it took. A line goes through if it was listed and
        // still has no invoice.
        CierreCaja::GrabaLineasFactura(f, c.ticket);
        QStringList lineas;
        for (const auto &l : f.lineas)
            lineas << QStringList{l.value("FACTURAS2LINEA").toString(), l.value("FACTURAS2CODARTICULO").toString(),
                                  l.value("FACTURAS2CANTIDAD").toString(), l.value("FACTURAS2DOCUVIENE").toString()}
                          .join('|');
        QStringList esperadas;
        for (const QString &l : c.lineas)
            esperadas << l.arg(t);
        EXPECT_EQ(lineas, esperadas);
        EXPECT_EQ(Filas(data::BaseAlbaranes, "SELECT ALBARAN2Linea, ALBARAN2DocuVa FROM ALBARANESLineas ORDER BY "
                                             "ALBARAN2Linea"),
                  c.enlaces);
        // Left unwritten, so the next case starts from the same lines.
        unidad.rollback();
    }
}

// A session past midnight: each invoice is dated the day its tickets were
// sold, a grouping customer gets one per day, and a ticket dated outside
// the year whose files the till keeps is named and left uninvoiced.
TEST_F(CierreCajaPrueba, CadaFacturaLlevaElDiaDeSusTicketsYElDeOtroAnioNoSeFactura)
{
    const double antes = Ticket("0000000042", "TORNILLO", "30");
    const double despues = Ticket("0000000042", "LIBRO", "20");
    const double deOtroAnio = Ticket("0000000043", "LIBRO", "10");
    // The tickets are saved on 15 June and their date is changed afterwards in the stored row, so
    // the first one keeps its day and the other two move.
    for (const auto &[ticket, dia] : {std::pair{despues, "16/06/2026"}, {deOtroAnio, "02/01/2027"}})
        data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANFecha = ? WHERE ALBARANNumero = ?",
                                     {QString::fromLatin1(dia), ticket});
    // The closing takes place half an hour after midnight, so its own day, the 16th, is different
    // from that of the first ticket.
    FijaAhora(QDateTime(QDate(2026, 6, 16), QTime(0, 30)));
    guion.Limpia();

    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    EXPECT_TRUE(terminado);
    const auto &p = guion.Peticiones();
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[1].texto, QString("El ticket nº %1 tiene fecha 02/01/2027, fuera del ejercicio 2026 de la caja: no se "
                                  "ha facturado en el cierre, porque su factura no se declararía en el ejercicio de "
                                  "su fecha.")
                              .arg(deOtroAnio));
    EXPECT_EQ(p[1].icono, ui::vbCritical);
    // A ticket of another year does not keep the till open, unlike an invoice that fails: it is
    // named in the summary and the session is closed.
    EXPECT_EQ(p[2].texto, QString("Se han emitido 2 facturas de la serie 00: números 45-46.\n"
                                  "Tickets no facturados por tener fecha de otro ejercicio que el de la caja: %1.\n\n"
                                  "La caja ha quedado cerrada.")
                              .arg(deOtroAnio));
    // 36,30 + 24,20 = 60,50 is below the customer's maximum of 100, so it is the day that
    // separates these invoices. The first carries the 15th although it was issued on the 16th.
    EXPECT_EQ(Filas(data::BaseFacturas, "SELECT FACTURANumero, FACTURAFecha, FACTURATotal FROM FacturaTabla ORDER BY "
                                        "FACTURANumero"),
              QStringList({"45|15/06/2026|36.3", "46|16/06/2026|24.2"}));
    const auto n = [](double x) { return QString::number(x); };
    EXPECT_EQ(Enlaces(), QStringList({n(antes) + "|45", n(despues) + "|46", n(deOtroAnio) + "|0"}));
    // The session takes the day of the closing, not that of its tickets.
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|2026-06-16T00:00:00.000|"));
}

// A sale and a return paid in cash at the till to a customer whose own
// method leaves receipts for the bank (as a return of a ticket invoiced to
// him is): the closing's invoice is settled in the cash account, where the
// drawer took or gave the money, and leaves no receipt.
TEST_F(CierreCajaPrueba, LaFacturaDeUnClienteQuePagaPorBancoSeSaldaEnCajaComoSeCobroSuTicket)
{
    // Two payment methods that act in opposite ways: 0009 becomes the customer's own and would
    // leave receipts, while 0001 is the one written into the tickets. If the closing read the
    // customer's method instead of the ticket's, the receipts would give it away.
    FormaPago("0001", false, true);
    FormaPago("0009", true, false);
    // This row supplies the cash account 5700000000, the one in which the settlement is expected
    // below.
    data::EditaOAnadeFila(data::RsENTIDAD, "ENTIDADINDICE", {QStringLiteral("9999")}, [] {
        data::RsENTIDAD->setValue("ENTCODIGO", QStringLiteral("9999"));
        data::RsENTIDAD->setValue("ENTDESCRI", QStringLiteral("CAJA"));
        data::RsENTIDAD->setValue("ENTCTACONTABLE", 5700000000.0);
    });
    data::BaseClientes->Execute("UPDATE ClientesTabla SET CliFormaPagoCodigo = '0009' WHERE CliCodigo = '0000000043'");
    const struct {
        const char *caso, *precio;
        double total;
    } casos[] = {{"una venta", "50", 60.5}, {"una devolución", "-50", -60.5}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const double ticket = Ticket("0000000043", "TORNILLO", c.precio);
        // The till stores the method it was paid by.
        data::BaseAlbaranes->Execute("UPDATE AlbaranesTabla SET ALBARANNumFPAGO = '0001' WHERE ALBARANNumero = ?",
                                     {ticket});
    }
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" | ").toStdString();
    // Customer 43 does not group: an invoice per ticket.
    ASSERT_EQ(Facturas(), QStringList({"45|0000000043|60.5", "46|0000000043|-60.5"}));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Tells the cases apart by address, which works because c is a reference into the array;
        // with a copy, the comparison would fail for both.
        const double factura = &c == &casos[0] ? 45 : 46;
        QStringList cobro;
        // The journal also holds the entry of the sale itself. The concept picks out the
        // settlement lines, and the document number those of this invoice.
        for (const ApunteGuardado &a : Diario())
            if (a.concepto.startsWith("Pago") && documents::NumeroInicial(a.documento) == factura)
                cobro << QString("%1|%2|%3").arg(a.cuenta).arg(a.debe).arg(a.haber);
        // A return keeps the sides of a sale and changes the sign: cash is debited -60.5 and the
        // customer credited -60.5, rather than swapping debit and credit.
        EXPECT_EQ(cobro, QStringList({QString("5700000000|%1|0").arg(c.total), QString("4300000043|0|%1").arg(c.total)}));
    }
    EXPECT_TRUE(Recibos().empty());
}

TEST_F(CierreCajaPrueba, SinTicketsCobradosNoHayFacturasYLaCajaSeCierra)
{
    // State 2 is a pending ticket, so the session has something in it and yet nothing to invoice.
    Ticket("0000000042", "LIBRO", "5", 2);
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK).Responde(ui::vbNo).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    ASSERT_TRUE(Cierra(&impreso, &terminado)) << Mensajes().toStdString();
    EXPECT_TRUE(terminado);
    EXPECT_EQ(guion.Peticiones()[1].texto, "No había tickets cobrados que facturar.\n\nLa caja ha quedado cerrada.");
    EXPECT_TRUE(Facturas().isEmpty());
    // No invoice, no number: the counter is still at 44, although the session was closed.
    EXPECT_EQ(Contador("EmpNumFacturaVentas"), 44);
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|2026-06-15T00:00:00.000|"));
}

TEST_F(CierreCajaPrueba, NoAlCierreNoEscribeNada)
{
    Ticket("0000000043", "LIBRO", "5");
    guion.Limpia();
    guion.Responde(ui::vbNo);
    bool impreso = false, terminado = false;
    EXPECT_FALSE(Cierra(&impreso, &terminado));
    // The confirmation comes before anything is written, so after No there is no further message
    // and the paid ticket waits for the next closing.
    EXPECT_EQ(guion.Peticiones().size(), 1);
    EXPECT_FALSE(terminado);
    EXPECT_TRUE(Facturas().isEmpty());
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|||"));
}

TEST_F(CierreCajaPrueba, LaSerieSinContadorNoFacturaYDejaLaCajaAbierta)
{
    Ticket("0000000043", "LIBRO", "5");
    // The counter row is removed after the ticket is saved, so the closing finds a ticket to
    // invoice and no number to give it.
    data::BaseContadores->Execute("DELETE FROM ContadorTabla WHERE IdContador = '00'");
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbOK);
    bool impreso = false, terminado = false;
    EXPECT_FALSE(Cierra(&impreso, &terminado));
    EXPECT_FALSE(terminado);
    EXPECT_TRUE(Facturas().isEmpty());
    // The message tells the user where to set the counter, and the session must stay open: closed
    // now, it would leave a paid ticket without its invoice.
    EXPECT_TRUE(guion.Ultima().texto.contains(
        "La serie 00 no tiene contador de facturas: se da en Archivo → Empresas, Control de numeración."))
        << guion.Ultima().texto.toStdString();
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|||"));
}

TEST_F(CierreCajaPrueba, AgrupanLosClientesConUnoOSinValorYNoLosQueNoExisten)
{
    Cliente({{"CliCodigo", "0000000044"}, {"CliNombre", "Sin ficha guardada"}});
    // Set to null explicitly, to tell a customer without a value from one who said 0. Null counts
    // as grouping, while a customer with no row at all, 0000000099, does not group.
    data::BaseClientes->Execute("UPDATE ClientesTabla SET AgruparAlbaranes = NULL WHERE CliCodigo = '0000000044'");
    const struct {
        const char *cliente;
        bool agrupa;
    } casos[] = {{"0000000042", true}, {"0000000043", false}, {"0000000044", true}, {"0000000099", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cliente);
        EXPECT_EQ(CierreCaja::LeeAgruparAlbaranes(c.cliente), c.agrupa);
    }
}

TEST_F(CierreCajaPrueba, ElCierreSoloCierraUnaSesionAbierta)
{
    EXPECT_TRUE(CierreCaja::GrabaCierre(10, 0));
    // Closed already (another terminal of the till): nothing is written again.
    FijaAhora(QDateTime(QDate(2026, 6, 16), QTime(9, 0)));
    // The second attempt comes with another day and another balance, so that any write would show:
    // the row must still have the 15th and the 10 of the first. The result false tells the caller
    // that there was no open session to close.
    EXPECT_FALSE(CierreCaja::GrabaCierre(20, 0));
    EXPECT_TRUE(Sesiones().value(1).startsWith("3|2026-06-15T00:00:00.000|"));
    EXPECT_TRUE(Sesiones().value(1).endsWith("|10"));
}

} // namespace
