/*
 * Closes a till session: checks that nothing stands in the way, invoices the paid tickets, records
 * the closing and tells the seller the outcome in Spanish sentences. RealizaCierre runs the steps
 * in a fixed order and reaches the count window only through the callbacks and figures of
 * AccionesCierre, which InstalaCierreTerminal fills from that window. The results of the invoicing
 * rounds gather in one ResultadoCierre, and TextoResultadoCierre turns it into the message shown,
 * whether or not the session closed. The Texto functions only build strings, so the dialogs and
 * the stored changes stay in RealizaCierre.
 */
#include "programs/QuintavoTerm/CierreTerminal.h"

#include "data/sesion/Cajas.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ConsultaTickets.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "programs/QuintavoTerm/ImporteTerminal.h"
#include "programs/QuintavoTerm/frmArqueoyCierre.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace torvex::quintavo {

namespace {

const QString TituloCierre = QStringLiteral("KESTRELON QUINTAVO.- Cierre de caja");

// "45-47, 50": a closing of a busy day writes hundreds of invoices.
QString rangos(const std::vector<double> &numeros)
{
    // Expects ascending numbers, since only neighbours in the list are joined: 45, 46, 47, 50
    // gives two parts, while 47, 45, 46 would give "47, 45-46". An empty list gives an empty text.
    QStringList partes;
    for (size_t i = 0; i < numeros.size();) {
        size_t j = i;
        // j stops at the last number of the run; with 45, 46, 47, 50 it goes from index 0 to 2,
        // and the outer loop goes on at index 3.
        while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1)
            ++j;
        const QString desde = QString::number(qint64(numeros[i]));
        partes << (j == i ? desde : desde + QLatin1Char('-') + QString::number(qint64(numeros[j])));
        i = j + 1;
    }
    return partes.join(QStringLiteral(", "));
}

// Holds the wait cursor for as long as the object lives, so every way out of the scope gives it
// back, an early return or an exception included. Override cursors are stacked in Qt, and a copy
// would take one off too many; hence no copying.
struct Reloj {
    Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QApplication::restoreOverrideCursor(); }
    Reloj(const Reloj &) = delete;
    Reloj &operator=(const Reloj &) = delete;
};

} // namespace

// The words agree in number with the size of facturas, which must come sorted for rangos. queda is
// the end of the first sentence, written by the caller in the same number.
QString TextoSinRecibos(const pos::FormaSinRecibos &forma, const std::vector<double> &facturas, const QString &queda)
{
    const bool una = facturas.size() == 1;
    // The count of instalments is held as a floating-point number; rounded to a whole one, it can
    // be compared with 1 and is written without decimals.
    const qint64 plazos = std::llround(forma.plazos);
    // A single call to arg fills the eight places in one pass, so a percent sign followed by a
    // digit in the payment method's name is left as it is.
    return QStringLiteral("%1 %2 se %3 con la forma de pago %4 «%5», de %6, que no tiene marcada «Incluir en "
                          "remesas»: como una factura de la oficina con esa forma de pago, no %7 recibos en la cartera, "
                          "y %8. Para que sus facturas dejen un recibo por plazo en la cartera, marque «Incluir en "
                          "remesas» en esa forma de pago, en TORVEX: Archivo → Datos financieros → Formas de Pago.")
        .arg(una ? QStringLiteral("La factura nº") : QStringLiteral("Las facturas nº"), rangos(facturas),
             una ? QStringLiteral("cobra") : QStringLiteral("cobran"), forma.codigo, forma.nombre,
             plazos == 1 ? QStringLiteral("un plazo") : QStringLiteral("%1 plazos").arg(plazos),
             una ? QStringLiteral("ha dejado") : QStringLiteral("han dejado"), queda);
}

// Each outcome present in the result adds its own line, and the lines are joined at the end. The
// same text serves a closing that was made, one that failed, and a result holding only what the
// company lacks.
QString TextoResultadoCierre(const pos::ResultadoCierre &r, const QString &serie)
{
    QStringList texto;
    if (!r.falta.empty()) {
        QStringList falta;
        for (const QString &f : r.falta)
            falta << QStringLiteral("- ") + f;
        texto << QStringLiteral("No se ha hecho ninguna factura del cierre: antes hay que dar a la empresa, en "
                                "TORVEX, lo que necesitan sus facturas:\n") +
                     falta.join(QLatin1Char('\n'));
    }
    // None at all is reported as "no paid tickets" only if the result is complete; otherwise the
    // lines on what is lacking or what failed explain it.
    const size_t n = r.facturas.size();
    if (n == 1)
        texto << QStringLiteral("Se ha emitido 1 factura de la serie %1: número %2.").arg(serie, rangos(r.facturas));
    else if (n > 1)
        texto << QStringLiteral("Se han emitido %1 facturas de la serie %2: números %3.")
                     .arg(n)
                     .arg(serie, rangos(r.facturas));
    else if (r.Completo())
        texto << QStringLiteral("No había tickets cobrados que facturar.");
    if (!r.rechazados.empty())
        texto << QStringLiteral("Albaranes no facturados por superar el máximo por factura del cliente: %1.")
                     .arg(rangos(r.rechazados));
    if (!r.deOtroAnio.empty())
        texto << QStringLiteral("Tickets no facturados por tener fecha de otro ejercicio que el de la caja: %1.")
                     .arg(rangos(r.deOtroAnio));
    // Two cases are told apart by the dates. If fecha differs from dia, the invoice took the later
    // date of the one numbered before it: tickets of the 3rd after an invoice of the 5th. If they
    // are equal, it kept its tickets' date because that other invoice falls in another quarter:
    // tickets of 30 June after an invoice of 1 July.
    for (const pos::ResultadoCierre::FechaMovida &m : r.fechasMovidas)
        if (m.fecha != m.dia)
            texto << QStringLiteral("La factura nº %1, de tickets del %2, lleva la fecha %3 de la factura nº %4: en la "
                                    "serie, los números siguen a las fechas.")
                         .arg(qint64(m.factura))
                         .arg(ui::FormateaFecha(m.dia), ui::FormateaFecha(m.fecha))
                         .arg(qint64(m.anterior));
        else
            texto << QStringLiteral("La factura nº %1 lleva la fecha %2 de sus tickets, anterior a la %3 de la factura "
                                    "nº %4, que es de otro trimestre: la venta se declara en el trimestre en que se "
                                    "hizo. Para que los números de la serie sigan a sus fechas, cierre la caja cada "
                                    "día.")
                         .arg(qint64(m.factura))
                         .arg(ui::FormateaFecha(m.dia), ui::FormateaFecha(m.posterior))
                         .arg(qint64(m.anterior));
    // Each method's invoices that left no receipts, in one sentence.
    std::vector<QString> formas;
    // Collects the distinct method codes in the order they first appear, which is the order of the
    // sentences.
    for (const auto &[factura, forma] : r.sinRecibos)
        if (std::find(formas.begin(), formas.end(), forma.codigo) == formas.end())
            formas.push_back(forma.codigo);
    for (const QString &codigo : formas) {
        std::vector<double> suyas;
        // Points into r.sinRecibos, which outlives the loop. It is set before it is used because
        // every code in formas was taken from that same list.
        const pos::FormaSinRecibos *forma = nullptr;
        for (const auto &[factura, f] : r.sinRecibos)
            if (f.codigo == codigo) {
                suyas.push_back(factura);
                forma = &f;
            }
        // Invoices are gathered in the order of the list, and rangos joins runs only in sorted
        // numbers.
        std::sort(suyas.begin(), suyas.end());
        texto << TextoSinRecibos(*forma, suyas,
                                 suyas.size() == 1 ? QStringLiteral("su importe queda pendiente en la cuenta de su cliente")
                                                   : QStringLiteral("el importe de cada una queda pendiente en la cuenta "
                                                                    "de su cliente"));
    }
    // When falta has entries the first paragraph has already given the cause, so no failure is
    // added.
    if (!r.Completo() && r.falta.empty()) {
        QString fallo;
        if (r.fallidos == 1)
            fallo = QStringLiteral("No se ha podido facturar 1 ticket; no se ha guardado nada de su factura.");
        else if (r.fallidos > 1)
            fallo = QStringLiteral("No se han podido facturar %1 tickets; no se ha guardado nada de sus facturas.")
                        .arg(r.fallidos);
        else
            fallo = QStringLiteral("No se han podido leer los tickets de la caja.");
        if (!r.error.isEmpty())
            fallo += QLatin1Char('\n') + r.error;
        texto << fallo;
    }
    return texto.join(QLatin1Char('\n'));
}

QString TextoRemanente(double efectivo, double remanente)
{
    // The comparison is made in whole cents: as doubles, two equal amounts can differ in their
    // last bits, and the seller would be told to withdraw nothing.
    const qint64 hay = std::llround(efectivo * 100), deja = std::llround(remanente * 100);
    const QString h = ImporteTerminal(efectivo), r = ImporteTerminal(remanente);
    // An empty text tells the caller to leave the paragraph out.
    if (hay == 0 && deja == 0)
        return {};
    if (hay > deja)
        return QStringLiteral("En la caja hay %1 € en efectivo: retire %2 € y deje %3 €, el remanente de la caja, "
                              "que propone la apertura de la próxima sesión.")
            .arg(h, ImporteTerminal(double(hay - deja) / 100), r);
    if (hay == deja)
        return QStringLiteral("En la caja hay %1 € en efectivo, su remanente: déjelos para la apertura de la próxima "
                              "sesión, que los propone.")
            .arg(h);
    return QStringLiteral("En la caja hay %1 € en efectivo, %2 € menos que su remanente de %3 €: déjelos para la "
                          "apertura de la próxima sesión, que los propone.")
        .arg(h, ImporteTerminal(double(deja - hay) / 100), r);
}

namespace {

const QString TextoSinContar =
    QStringLiteral("Después del arqueo se han cobrado tickets, anotado movimientos o grabado otro arqueo en esta "
                   "caja (desde otro terminal), y el cierre no los cubriría: no se ha grabado el cierre de la "
                   "sesión de caja.\nVuelva a contar la caja y grabe el arqueo; después, realice el cierre.");

const QString TextoSigueAbierta = QStringLiteral("La caja sigue abierta. Vuelva a realizar el cierre para terminarlo.");

QString numeros(const std::vector<double> &tickets)
{
    // Sorts a copy, so the caller's list keeps its order while rangos gets the ascending numbers
    // it needs.
    std::vector<double> v = tickets;
    std::sort(v.begin(), v.end());
    return rangos(v);
}

} // namespace

// Returns true only once the session has been recorded as closed. Every false leaves it open,
// though invoices made on the way remain, which is why the messages list them.
bool RealizaCierre(const AccionesCierre &acciones)
{
    ui::Dialogos &dlg = ui::dialogos();
    // What keeps the till from closing is said before the closing is asked
    // for: the seller is never asked to confirm a closing that cannot be made.

    // A session of a year that has ended is the last the till holds in it:
    // a ticket left pending there would be found by no later session.
    const QString anio = sesion().EjercicioActivo.trimmed();
    // A year that is empty or not a number converts to 0 and skips this check, as does the current
    // year. With 2024 active and today in 2025, the pending tickets are looked for.
    if (anio.toInt() != 0 && anio.toInt() < Hoy().year()) {
        std::vector<double> pendientes;
        for (const pos::TicketListado &t : pos::ConsultaTickets::ListaTickets())
            if (t.estado == 2)
                pendientes.push_back(t.numero);
        if (!pendientes.empty()) {
            dlg.MsgBox(QStringLiteral("Los tickets nº %1 de esta sesión están pendientes de cobro y son del ejercicio "
                                      "%2, que ha terminado: cóbrelos, o elimínelos, antes de cerrar la caja (F8, "
                                      "Consultar Tickets). Tras el cierre la caja trabaja en %3 y no los encontraría.")
                           .arg(numeros(pendientes), anio)
                           .arg(Hoy().year()),
                       ui::vbOKOnly | ui::vbExclamation, TituloCierre);
            return false;
        }
    }
    // Its balance would not cover what the till took since the count:
    // back to counting.
    const auto aContar = [&](const QString &hecho) {
        // hecho is what has already been done, put before the request to count again; it is empty
        // when no invoice was made. The result is always false, so callers can return it directly.
        dlg.MsgBox(hecho + TextoSinContar, ui::vbOKOnly | ui::vbExclamation, TituloCierre);
        if (acciones.recuenta)
            acciones.recuenta();
        return false;
    };
    bool contada = false;
    try {
        // A database error while reading leaves contada false, so the seller is sent back to count
        // just as if the count were out of date.
        contada = pos::CierreCaja::Contada(acciones.arqueo);
    } catch (const dao::Error &) {
    }
    if (!contada)
        return aContar({});

    const QString serie = pos::terminal().CanalCaja.trimmed();
    // Without what its invoices need, the closing would make none.
    pos::ResultadoCierre sinFacturas;
    // Only falta is filled in this result, so that the text lists what is lacking before the
    // seller is asked to confirm.
    sinFacturas.falta = pos::CierreCaja::LoQueFaltaAlCierre();
    if (!sinFacturas.falta.empty()) {
        dlg.MsgBox(TextoResultadoCierre(sinFacturas, serie) + QStringLiteral("\n\n") + TextoSigueAbierta,
                   ui::vbOKOnly | ui::vbCritical, TituloCierre);
        return false;
    }
    if (dlg.MsgBox(QStringLiteral("¿Desea realmente realizar el cierre de caja?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Cierre de Caja")) != ui::vbYes)
        return false;
    // These three are shared with rondas by reference: a second call adds to what the first one
    // invoiced, and the code after it reads the final state.
    pos::ResultadoCierre r;
    bool cerrada = false;
    pos::CierreCaja::Pendiente queda;
    // The session is closed only when every ticket that could be invoiced
    // was: what failed is invoiced by the next closing. A ticket another
    // terminal of the till put back as paid meanwhile is invoiced by
    // another round before the session closes.
    const auto rondas = [&] {
        // Lives inside the lambda so that the normal cursor is back before the next question or
        // message appears.
        Reloj reloj;
        // Three rounds at most, so a till that goes on selling cannot hold the closing for ever.
        // If GrabaCierre reports ticket 812 as still to be invoiced after the first round, the
        // second one invoices it and tries to record again.
        for (int ronda = 0; ronda < 3; ++ronda) {
            const pos::ResultadoCierre hecho = pos::CierreCaja::FacturaTicketsCierre();
            r.facturas.insert(r.facturas.end(), hecho.facturas.begin(), hecho.facturas.end());
            // A ticket left out can be reported by more than one round, so it is added only if it
            // is not yet in the list.
            for (const auto &[de, a] : {std::pair{&hecho.rechazados, &r.rechazados}, {&hecho.deOtroAnio, &r.deOtroAnio}})
                for (const double t : *de)
                    if (std::find(a->begin(), a->end(), t) == a->end())
                        a->push_back(t);
            r.fechasMovidas.insert(r.fechasMovidas.end(), hecho.fechasMovidas.begin(), hecho.fechasMovidas.end());
            r.sinRecibos.insert(r.sinRecibos.end(), hecho.sinRecibos.begin(), hecho.sinRecibos.end());
            // Replaced, not added to: what the company lacks is the state at the latest round.
            r.falta = hecho.falta;
            r.fallidos += hecho.fallidos;
            r.pasados += hecho.pasados;
            // The first error is kept, as later ones would hide where the trouble began.
            if (r.error.isEmpty())
                r.error = hecho.error;
            // A failure ends the rounds before GrabaCierre, so the session is not recorded while a
            // ticket that failed awaits its invoice.
            if (!r.Completo())
                return;
            // The tickets left out by the customer's maximum or by their year go to GrabaCierre as
            // the ones that stay without an invoice.
            std::vector<double> fuera = r.rechazados;
            fuera.insert(fuera.end(), r.deOtroAnio.begin(), r.deOtroAnio.end());
            cerrada = pos::CierreCaja::GrabaCierre(acciones.saldo, acciones.arqueo, fuera, &queda);
            // Another round helps only when there are tickets to invoice. A count gone out of date
            // needs the seller, and the other refusals are dealt with after the rounds.
            if (cerrada || queda.sinContar || queda.porFacturar.empty())
                return;
        }
    };
    rondas();
    // Stored as invoiced by F12 and still without an invoice: another
    // terminal is making it, or stopped half-way. The seller decides; the
    // invoice links keep either way from invoicing a ticket twice.
    if (!cerrada && r.Completo() && !queda.sinContar && queda.porFacturar.empty() && !queda.facturandose.empty() &&
        dlg.MsgBox(QStringLiteral("Los tickets nº %1 están grabados como facturados y su factura no se ha hecho: otro "
                                  "terminal de la caja los está facturando (F12) o se interrumpió al hacerlo.\n\n"
                                  "¿Desea que el cierre los facture?")
                       .arg(numeros(queda.facturandose)),
                   ui::vbYesNo | ui::vbQuestion, TituloCierre) == ui::vbYes) {
        // The mark must go before the rounds are run again, so that these tickets can be taken as
        // paid ones still to be invoiced.
        for (const double t : queda.facturandose)
            pos::AlmacenTickets::DeshaceFacturado(t, 1);
        rondas();
    }
    // Invoices already issued are told first, since counting again does not undo them.
    if (!cerrada && r.Completo() && queda.sinContar)
        return aContar(r.facturas.empty() ? QString() : TextoResultadoCierre(r, serie) + QStringLiteral("\n\n"));
    const QString resultado = TextoResultadoCierre(r, serie);
    if (!cerrada) {
        // A failed invoice is told by the result.
        QString motivo;
        // The reasons go from the most specific to the general one, and only for a complete
        // result; otherwise motivo stays empty and is skipped below.
        if (r.Completo() && !queda.porFacturar.empty())
            motivo = QStringLiteral("Otro terminal de la caja sigue cobrando tickets (%1 sin facturar): no se ha "
                                    "grabado el cierre de la sesión de caja.")
                         .arg(queda.porFacturar.size());
        else if (r.Completo() && !queda.facturandose.empty())
            motivo = QStringLiteral("Los tickets nº %1 siguen grabados como facturados sin factura: no se ha grabado "
                                    "el cierre de la sesión de caja.")
                         .arg(numeros(queda.facturandose));
        else if (r.Completo())
            motivo = QStringLiteral("No se ha podido grabar el cierre de la sesión de caja.");
        QStringList texto;
        for (const QString &t : {resultado, motivo})
            if (!t.isEmpty())
                texto << t;
        texto << TextoSigueAbierta;
        dlg.MsgBox(texto.join(QStringLiteral("\n\n")), ui::vbOKOnly | ui::vbCritical, TituloCierre);
        return false;
    }
    const auto caja = data::LeeCaja(pos::terminal().CajaActiva);
    // A till whose record is not found counts as having no float, so the text advises withdrawing
    // all the cash.
    const double remanente = caja ? caja->value(QStringLiteral("CAJASREMANENTE")).toDouble() : 0;
    const QString enCaja = TextoRemanente(acciones.efectivo, remanente);
    // Not offered when it cannot be printed: said with the rest.
    const QString sinImpresion = acciones.sinImpresion ? acciones.sinImpresion() : QString();
    dlg.MsgBox(resultado + QStringLiteral("\n\nLa caja ha quedado cerrada.") +
                   (enCaja.isEmpty() ? QString() : QStringLiteral("\n\n") + enCaja) +
                   (sinImpresion.isEmpty() ? QString() : QStringLiteral("\n\n") + sinImpresion),
               ui::vbOKOnly | ui::vbInformation, TituloCierre);

    if (sinImpresion.isEmpty() &&
        dlg.MsgBox(QStringLiteral("¿Desea imprimir el Cierre de caja?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Imprimir arqueo")) == ui::vbYes &&
        acciones.imprime)
        acciones.imprime();
    dlg.MsgBox(QStringLiteral("A continuación se cerrará Quintavo"), ui::vbOKOnly | ui::vbInformation,
               QStringLiteral("Quintavo"));
    // Comes last because it may end the process at once: printing and messages have to be finished
    // by then.
    if (acciones.termina)
        acciones.termina();
    return true;
}

// Has to run before the count window asks for a closing; the terminal's start does it before
// showing its first window.
void InstalaCierreTerminal()
{
    frmArqueoyCierre::FijaRealizaCierre([](frmArqueoyCierre &v) {
        AccionesCierre a;
        // The totals row's counted amount, and the cash's.
        a.saldo = v.Cifra(3, 1);
        a.efectivo = v.Cifra(1, 1);
        a.arqueo = v.ArqueoGrabado();
        // This callback and those below hold the window by reference. That holds because
        // RealizaCierre uses them only during the call; they must not be stored for later.
        a.recuenta = [&v] { v.VuelveAContar(); };
        a.imprime = [&v] {
            v.ImprimeArqueoCierre(QStringLiteral("ListadoCierre"), v.ConsultarTipoImpresora(),
                                  QStringLiteral("Impresora"));
        };
        a.sinImpresion = [&v] { return v.SinImpresion(true); };
        a.termina = [] { pos::CierraTerminal(); };
        RealizaCierre(a);
    });
}

} // namespace torvex::quintavo
