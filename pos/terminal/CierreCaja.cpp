/*
 * Turns the paid tickets of a till session into invoices and then marks the session closed.
 * FacturaTicketsCierre reads the tickets, sets aside those of another year, groups the rest with
 * PlaneaFacturas, asks LoQueFalta whether the accounts are complete and makes the invoices one by
 * one in date order. GrabaCierre comes afterwards: it checks again that the count covers
 * everything and that no ticket is left to invoice before it writes the closing. The till, session
 * number and series come from the shared terminal state, so both stages must run with the same
 * till active.
 */
#include "pos/terminal/CierreCaja.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/empresa/Contadores.h"
#include "documents/ciclo/RecorridoCiclo.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/contabilizacion/CuentasContables.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/BancoDeCobro.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/ArqueoCaja.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/ImportesTicket.h"

#include <algorithm>

#include <QHash>
#include <QMap>

#include <cmath>

namespace torvex::pos {

namespace {

const QString TituloCierre = QStringLiteral("KESTRELON QUINTAVO.- Cierre de caja");
const QString Origen = QStringLiteral("ALBA");

QString canal()
{
    // A till with an empty series works under "00". The ticket queries, the counter and the
    // invoices all take the series from here, so they stay on the same one.
    const QString c = terminal().CanalCaja.trimmed();
    return c.isEmpty() ? QStringLiteral("00") : c;
}

// Holds the function GrabaCierre calls first; it is empty until FijaAntesDeCerrar sets one.
std::function<void()> &antesDeCerrar()
{
    static std::function<void()> f;
    return f;
}

// Amounts compared in cents: 33.3 + 33.3 + 33.4 is 100, not a little more.
qint64 centimos(double importe) { return qint64(std::llround(importe * 100)); }

// A ticket's stored date: the day it was sold, or none.
QDate diaDe(const QVariant &v)
{
    // A date with a time loses its time here, so tickets of one day compare equal whatever the
    // hour they were sold.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    return ui::LeeFecha(v.toString().trimmed());
}

// The year whose files the till keeps open; 0 when it has none.
int anioDeLaCaja() { return sesion().EjercicioActivo.trimmed().left(4).toInt(); }

} // namespace

// Walks the tickets once, so those of one customer, payment method and day must come next to each
// other, as TicketsCobrados leaves them. The plan holds pointers into the given vector: it must
// outlive the plan and not be changed meanwhile.
CierreCaja::Plan CierreCaja::PlaneaFacturas(const std::vector<TicketCierre> &tickets,
                                            const std::function<bool(const QString &)> &agrupa,
                                            const std::function<double(const QString &)> &maximo)
{
    Plan p;
    for (size_t i = 0; i < tickets.size();) {
        const QString &cliente = tickets[i].cliente;
        const QString &forma = tickets[i].formaPago;
        // A ticket with a reference of its own, or of a customer who does not group, gets an
        // invoice to itself. The test on the reference in the loop below also stops a group just
        // before such a ticket.
        if (!tickets[i].referencia.isEmpty() || !agrupa(cliente)) {
            p.facturas.push_back({&tickets[i]});
            ++i;
            continue;
        }
        std::vector<const TicketCierre *> factura;
        double suma = 0;
        const QDate &dia = tickets[i].fecha;
        while (i < tickets.size() && tickets[i].cliente == cliente && tickets[i].formaPago == forma &&
               tickets[i].fecha == dia && tickets[i].referencia.isEmpty()) {
            const TicketCierre &t = tickets[i];
            suma += t.total;
            const double tope = maximo(cliente);
            // A maximum of 0 means no limit. With a limit of 100 and tickets of 60, 50, 120 and
            // 30, the 50 would make 110 and so starts a second invoice, the 120 is refused and
            // ends it, and the 30 opens a third.
            if (tope > 0) {
                if (centimos(t.total) > centimos(tope)) {
                    // Refused; the invoice being filled ends with it.
                    p.rechazados.push_back(&t);
                    ++i;
                    break;
                }
                // The index stays on this ticket, so the outer loop meets it again as the first of
                // a new group. It fits there, as it has already passed the test against the limit
                // alone, and so the walk always moves on.
                if (centimos(suma) > centimos(tope))
                    break; // this ticket starts the customer's next invoice
            }
            factura.push_back(&t);
            ++i;
        }
        // A refusal before any ticket leaves no invoice and so no number.
        if (!factura.empty())
            p.facturas.push_back(std::move(factura));
    }
    return p;
}

// Reads the session's tickets in the given state that still have lines not invoiced, each with the
// numbers of those lines. A ticket with no such line does not appear. Database errors are passed
// on to the caller.
std::vector<TicketCierre> CierreCaja::TicketsCobrados(double estado)
{
    const EstadoTerminal &t = terminal();
    // Lines already carried into an invoice are left out, so a closing run
    // again after a failure invoices only what is left.
    dao::RecordsetRef rs = data::BaseAlbaranes->OpenRecordset(
        QStringLiteral("SELECT a.ALBARANNumero, a.ALBARANNumcli, a.ALBARANTotal, l.ALBARAN2Linea, a.ALBARANNumFPAGO, "
                       "a.ALBARANFecha, a.ALBARANNumerosudocu "
                       "FROM AlbaranesTabla a "
                       "JOIN ALBARANESLineas l ON l.ALBARAN2Numero = a.ALBARANNumero AND l.ALBARAN2Canal = "
                       "a.ALBARANCanal WHERE a.ALBARANCodigoCaja = ? AND a.ALBARANNumeroAperturaCierre = ? AND "
                       "a.%1 = ? AND a.ALBARANCanal = ? AND (l.ALBARAN2DocuVa IS NULL OR l.ALBARAN2DocuVa = 0) "
                       "ORDER BY a.ALBARANNumcli, a.ALBARANNumFPAGO, a.ALBARANNumero, l.ALBARAN2Linea")
            .arg(data::CampoEstadoTicket),
        dao::RecordsetType::Snapshot, {t.CajaActiva, t.NumeroAperturaActiva, estado, canal()});
    std::vector<TicketCierre> v;
    for (; !rs->eof(); rs->MoveNext()) {
        const double numero = rs->value(0).toDouble();
        // The join gives one row per line, ordered so that a ticket's rows are adjacent: a new
        // number opens a ticket and the rows after it just add their line.
        if (v.empty() || v.back().numero != numero)
            v.push_back({numero, rs->value(1).toString(), rs->value(2).toDouble(), {},
                         rs->value(4).toString().trimmed(), diaDe(rs->value(5)), rs->value(6).toString().trimmed()});
        v.back().lineas.push_back(rs->value(3).toDouble());
    }
    rs->Close();
    // Each customer's tickets paid one way, by day: a ticket left pending
    // before midnight and paid after it is of the day it was paid.
    for (auto desde = v.begin(); desde != v.end();) {
        // Finds the end of the run with the same customer and method. Sorting just inside it keeps
        // the grouping the query made, and the stable sort keeps tickets of one day in number
        // order.
        auto hasta = std::find_if(desde, v.end(), [&](const TicketCierre &t) {
            return t.cliente != desde->cliente || t.formaPago != desde->formaPago;
        });
        std::stable_sort(desde, hasta, [](const TicketCierre &a, const TicketCierre &b) { return a.fecha < b.fecha; });
        desde = hasta;
    }
    return v;
}

// Tells whether a customer's tickets may share an invoice. A customer not found, or one that
// cannot be read, does not group, so each ticket is then invoiced alone.
bool CierreCaja::LeeAgruparAlbaranes(const QString &cliente)
{
    try {
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT AgruparAlbaranes FROM ClientesTabla WHERE CliCodigo = ?"),
            dao::RecordsetType::Snapshot, {cliente});
        if (rs->eof()) {
            rs->Close();
            return false;
        }
        const QVariant v = rs->value(0);
        rs->Close();
        // A field never filled in counts as grouping; once filled, just the number 1 does.
        if (v.isNull())
            return true;
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        return ok && n == 1;
    } catch (const dao::Error &) {
        return false;
    }
}

double CierreCaja::LeeMaximoFactura(const QString &cliente)
{
    try {
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT CliMaximoFactura FROM ClientesTabla WHERE CliCodigo = ?"),
            dao::RecordsetType::Snapshot, {cliente});
        // An unknown customer, a null field and a failed read all give 0, which PlaneaFacturas
        // takes as no limit.
        const double maximo = rs->eof() ? 0 : rs->value(0).toDouble();
        rs->Close();
        return maximo;
    } catch (const dao::Error &) {
        return 0;
    }
}

// Gives the number and date of the invoice with the highest number below the given one in the
// series, or nothing when there is none. The order is by number, not by date, and the date may be
// invalid when it was not stored.
std::optional<std::pair<double, QDate>> CierreCaja::UltimaFactura(const QString &serie, double antesDe)
{
    dao::RecordsetRef rs = data::BaseFacturas->OpenRecordset(
        QStringLiteral("SELECT FACTURANumero, FACTURAFecha FROM FacturaTabla WHERE FACTURACanal = ? AND "
                       "FACTURANumero < ? ORDER BY FACTURANumero DESC LIMIT 1"),
        dao::RecordsetType::Snapshot, {serie, antesDe});
    std::optional<std::pair<double, QDate>> r;
    if (!rs->eof())
        r = std::make_pair(rs->value(0).toDouble(), diaDe(rs->value(1)));
    rs->Close();
    return r;
}

// Goes through the planned invoices and gathers a message for each thing their posting would lack:
// the counter, the account they are paid to, the sales and VAT accounts and the customer's
// account. It writes nothing, so it can be run before the closing too. An empty result lets the
// invoicing go on.
std::vector<QString> CierreCaja::LoQueFalta(const Plan &plan)
{
    std::vector<QString> falta;
    // Many invoices lack the same account, so a message already in the list is not added twice.
    // This works because the texts name the account or method and not the invoice.
    const auto anade = [&falta](const QString &texto) {
        if (std::find(falta.begin(), falta.end(), texto) == falta.end())
            falta.push_back(texto);
    };
    const QString mapa = QStringLiteral("Archivo → Maestro de Cuentas");
    QHash<QString, bool> enElPlan;
    // Remembers each account's answer, as the same few accounts come back for line after line of
    // the tickets.
    const auto enPlan = [&enElPlan](const QString &cuenta) {
        if (!enElPlan.contains(cuenta)) {
            bool existe = false;
            documents::TituloEnPlan(cuenta, &existe);
            enElPlan.insert(cuenta, existe);
        }
        return enElPlan.value(cuenta);
    };
    try {
        const QString serie = canal();
        dao::RecordsetRef rs = data::BaseContadores->OpenRecordset(
            QStringLiteral("SELECT 1 FROM ContadorTabla WHERE IdContador = ?"), dao::RecordsetType::Snapshot, {serie});
        const bool contador = !rs->eof();
        rs->Close();
        if (!contador)
            anade(QStringLiteral("La serie %1 no tiene contador de facturas: se da en Archivo → Empresas, Control de "
                                 "numeración.")
                      .arg(serie));
        // Without postings nothing is posted, and no account is needed.
        if (!dynamic_cast<documents::ContabilizacionDocumentos *>(&documents::pasosContables()))
            return falta;

        // Where each method's invoices are paid, as their save chooses it:
        // only a method paid on the spot settles its invoice on an account.
        QHash<QString, bool> vistas;
        for (const std::vector<const TicketCierre *> &grupo : plan.facturas) {
            // A ticket without a payment method is checked as if paid by "0001".
            const QString forma = grupo.front()->formaPago.isEmpty() ? QStringLiteral("0001") : grupo.front()->formaPago;
            if (vistas.contains(forma))
                continue;
            vistas.insert(forma, true);
            dao::RecordsetRef f = data::BaseFormasPago->OpenRecordset(
                QStringLiteral("SELECT FORMDESCRI, FORMOPCPREPAGO FROM FORMASPAGO WHERE FORMCODIGO = ?"),
                dao::RecordsetType::Snapshot, {forma});
            // A method that is not in the table counts as not paid on the spot, so no bank is
            // asked for it.
            const bool prepago = !f->eof() && documents::NumeroDeCampo(f->value(1)) == 1;
            const QString nombre = f->eof() ? forma : f->value(0).toString().trimmed();
            f->Close();
            if (!prepago)
                continue;
            // A blank invoice is given just the payment method, so that the engine's own choice of
            // bank can be read back from its header without saving anything.
            documents::Documento d;
            d.TipoDocumento = QStringLiteral("FACT");
            documents::LimpiaDocumento(d);
            documents::MuestraTexto(d, &documents::CabeceraRegistro::formaPago, forma);
            documents::PorqueBancoVoy(d);
            const QString banco = documents::TextoDe(d, &documents::CabeceraRegistro::bancoCobro).trimmed().left(4).trimmed();
            const QString cobrados = QStringLiteral("los tickets cobrados con «%1»").arg(nombre);
            // Bank codes beginning with 999 stand for the cash desk: the account needed is the one
            // of group 570, and the bank's own record is not looked at.
            if (banco.startsWith(QLatin1String("999"))) {
                const QString caja = documents::CuentaDeGrupo(QStringLiteral("570"));
                if (!enPlan(caja))
                    anade(QStringLiteral("La cuenta de caja %1, a la que se pagan las facturas de %2, no está en el "
                                         "plan contable: se da de alta en %3.")
                              .arg(caja, cobrados, mapa));
                continue;
            }
            if (banco.isEmpty()) {
                anade(QStringLiteral("Las facturas de %1 se pagan en el banco de cobro, y la empresa no tiene ninguno: "
                                     "dé de alta en Archivo → Datos financieros → Entidades bancarias la entidad 9999 "
                                     "CAJA para cobrar en caja, o un banco con su cuenta contable.")
                          .arg(cobrados));
                continue;
            }
            QString cuenta;
            // The search leaves the shared recordset on the bank found, and its account is read
            // from there. A bank that is not found ends up in the same message as one without an
            // account.
            if (data::BuscaFila(data::RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {banco}))
                cuenta = documents::CuentaCompleta(documents::TextoCuenta(data::RsENTIDAD->value("ENTCTACONTABLE")));
            if (cuenta.isEmpty())
                anade(QStringLiteral("El banco %1, en el que se pagan las facturas de %2, no tiene cuenta contable: "
                                     "désela en Archivo → Datos financieros → Entidades bancarias.")
                          .arg(banco, cobrados));
            else if (!enPlan(cuenta))
                anade(QStringLiteral("La cuenta %1 del banco %2, en el que se pagan las facturas de %3, no está en el "
                                     "plan contable: se da de alta en %4.")
                          .arg(cuenta, banco, cobrados, mapa));
        }

        // Each invoice's customer, the VAT of each rate it charges and the
        // sales account of each line.
        const documents::TablaIvaContable iva = documents::LeeTablaIvaContable();
        QHash<QString, bool> clientes;
        for (const std::vector<const TicketCierre *> &grupo : plan.facturas) {
            qint64 total = 0;
            // The key is the rate times 100, so 21 % is kept under 2100 and turned back into 21
            // below. Whole numbers make equal rates meet in one entry, which decimals might not.
            QMap<qint64, qint64> cuotas; // by rate in cents
            for (const TicketCierre *t : grupo) {
                total += centimos(t->total);
                dao::RecordsetRef l = data::BaseAlbaranes->OpenRecordset(
                    QStringLiteral("SELECT ALBARAN2Linea, ALBARAN2Iva, ALBARAN2CuotaIVA, ALBARAN2cuentaventas1, "
                                   "ALBARAN2Importe, ALBARAN2CodArticulo FROM ALBARANESLineas WHERE ALBARAN2Numero = ? "
                                   "AND ALBARAN2Canal = ?"),
                    dao::RecordsetType::Snapshot, {t->numero, canal()});
                for (; !l->eof(); l->MoveNext()) {
                    // Only the lines this invoice takes.
                    if (std::find(t->lineas.begin(), t->lineas.end(), l->value(0).toDouble()) == t->lineas.end())
                        continue;
                    cuotas[centimos(l->value(1).toDouble())] += centimos(l->value(2).toDouble());
                    const QString ventas = documents::TextoCuenta(l->value(3));
                    // A line of amount 0 asks for no sales account. An empty account is not
                    // reported here either, just one that is named but not in the plan.
                    if (!ventas.isEmpty() && centimos(l->value(4).toDouble()) != 0 && !enPlan(ventas))
                        anade(QStringLiteral("La cuenta de ventas %1 del artículo %2 no está en el plan contable: se "
                                             "da de alta en %3.")
                                  .arg(ventas, l->value(5).toString().trimmed(), mapa));
                }
                l->Close();
            }
            for (auto c = cuotas.cbegin(); c != cuotas.cend(); ++c) {
                // Rates whose amounts cancel out need no account: 2.10 on one ticket and -2.10 on
                // its return, in the same invoice, add up to 0.
                if (c.value() == 0)
                    continue;
                const double tipo = double(c.key()) / 100;
                const documents::FilaIvaContable *fila = documents::FilaDeTipo(iva, tipo, false);
                const QString cuenta = fila ? fila->repercutido.trimmed() : QString();
                const QString tasa = documents::TextoNumero(tipo) + QStringLiteral(" %");
                if (cuenta.isEmpty())
                    anade(QStringLiteral("El I.V.A. del %1 de los tickets no tiene cuenta contable. ").arg(tasa) +
                          documents::DondeCuentaImpuesto(fila, tipo, false, false));
                else if (!enPlan(cuenta))
                    anade(QStringLiteral("La cuenta %1 del I.V.A. del %2 no está en el plan contable: se da de alta en "
                                         "%3.")
                              .arg(cuenta, tasa, mapa));
            }
            const QString &cliente = grupo.front()->cliente;
            // An invoice that adds up to 0 asks nothing of its customer. He is not marked as seen
            // then, so a later invoice of his with an amount is still checked.
            if (total == 0 || clientes.contains(cliente))
                continue;
            clientes.insert(cliente, true);
            const bool hay = data::BuscaFila(data::RsClientesTabla, QStringLiteral("CliCodigoIndice"), {cliente});
            if (!hay)
                anade(QStringLiteral("El cliente %1 de los tickets no está en el fichero de clientes: se da de alta, con "
                                     "su cuenta contable, en Archivo → Mantenimiento de Clientes → Clientes.")
                          .arg(cliente.trimmed()));
            else if (documents::TextoCuenta(data::RsClientesTabla->value("CliPGC")).isEmpty())
                anade(QStringLiteral("El cliente %1 de los tickets no tiene cuenta contable: se le da en Archivo → "
                                     "Mantenimiento de Clientes → Clientes, pestaña Contabilidad.")
                          .arg(cliente.trimmed()));
        }
    } catch (const dao::Error &) {
        // What could not be read is left to the invoices' own save.
    }
    // After a read error the list keeps what was found up to that point.
    return falta;
}

// Called while each invoice is being made, not when the plan is drawn up, so a group that is never
// reached takes no number.
double CierreCaja::AsignaNumeroFactura() { return documents::NumeroNuevo(3, canal()); }

bool CierreCaja::GrabaCabeceraFactura(documents::FacturaReunida &f, double ticket, const QDate &fecha)
{
    // No value is given for the last argument. The caller treats a false answer as a ticket that
    // could not be found.
    return documents::CabeceraFactura(f, Origen, ticket, fecha, std::nullopt);
}

void CierreCaja::GrabaLineasFactura(documents::FacturaReunida &f, const TicketCierre &t)
{
    // The lines are read again at this point, limited to the numbers found when the closing began
    // and to those still pending. A line invoiced meanwhile is left out, and a line added to the
    // ticket since is not taken.
    for (const documents::LineaOrigen &l : documents::LineasPendientes(Origen, t.numero, t.lineas, f.serie))
        documents::LineaFactura(f, Origen, t.numero, l);
}

QString CierreCaja::TextoRechazo(double ticket, double total, double maximo)
{
    const QString mascara = ui::MascaraImporte(2);
    // The number is turned into an integer first: as a double, 1234567 would be printed as
    // 1.23457e+06.
    return QStringLiteral("Albarán número: ") + QString::number(qint64(ticket)) + QStringLiteral("\r\n") +
           QStringLiteral("Importe: ") + ui::FormateaNumero(total, mascara) + QStringLiteral(" €\r\n") +
           QStringLiteral("Máximo por factura: ") + ui::FormateaNumero(maximo, mascara) + QStringLiteral(" €\r\n\r\n") +
           QStringLiteral("Está intentando facturar un albarán con un importe superior al máximo permitido para este "
                          "cliente, por favor modifique el albarán antes de facturar de nuevo");
}

QString CierreCaja::TextoOtroEjercicio(double ticket, const QDate &fecha)
{
    return QStringLiteral("El ticket nº %1 tiene fecha %2, fuera del ejercicio %3 de la caja: no se ha facturado en "
                          "el cierre, porque su factura no se declararía en el ejercicio de su fecha.")
        .arg(qint64(ticket))
        .arg(ui::FormateaFecha(fecha), sesion().EjercicioActivo.trimmed());
}

// Makes the same reading and grouping as the closing but shows no message and stores nothing, so
// the user can be told beforehand what is lacking. Tickets refused for their amount, or of another
// year, do not ask for accounts.
std::vector<QString> CierreCaja::LoQueFaltaAlCierre()
{
    std::vector<TicketCierre> tickets;
    try {
        tickets = TicketsCobrados();
    } catch (const dao::Error &) {
        return {}; // the closing says it when it reads them
    }
    // The year is 0 when the session has none, and then no ticket is left out. Tickets without a
    // date stay too, as in the closing itself.
    if (const int anio = anioDeLaCaja())
        tickets.erase(std::remove_if(tickets.begin(), tickets.end(),
                                     [anio](const TicketCierre &t) { return t.fecha.isValid() && t.fecha.year() != anio; }),
                      tickets.end());
    const Plan plan = PlaneaFacturas(tickets, &LeeAgruparAlbaranes, &LeeMaximoFactura);
    return plan.facturas.empty() ? std::vector<QString>() : LoQueFalta(plan);
}

// Invoices the session's paid tickets and reports what happened to each. It stops before the first
// invoice if the tickets cannot be read, if none is left to invoice or if something is lacking.
// Once started, it goes on until an invoice tells it to stop; the numbers made so far are returned
// along with the error.
ResultadoCierre CierreCaja::FacturaTicketsCierre()
{
    ResultadoCierre r;
    std::vector<TicketCierre> tickets;
    try {
        tickets = TicketsCobrados();
    } catch (const dao::Error &e) {
        r.error = e.description();
        return r;
    }
    // The invoices go into the year whose files the till keeps, dated their
    // tickets' day: a ticket of another year has no invoice here.
    if (const int anio = anioDeLaCaja()) {
        // The stable form keeps the order of the tickets that stay, which the grouping depends on.
        // Those of another year end up at the back, are told one by one and are then removed.
        const auto fuera = std::stable_partition(tickets.begin(), tickets.end(), [anio](const TicketCierre &t) {
            return !t.fecha.isValid() || t.fecha.year() == anio;
        });
        for (auto t = fuera; t != tickets.end(); ++t) {
            r.deOtroAnio.push_back(t->numero);
            ui::dialogos().MsgBox(TextoOtroEjercicio(t->numero, t->fecha), ui::vbOKOnly | ui::vbCritical,
                                  TituloCierre);
        }
        tickets.erase(fuera, tickets.end());
    }

    // Read once per customer: a closing meets the same customer many times.
    QHash<QString, bool> agrupan;
    QHash<QString, double> maximos;
    // From here on the plan points into the tickets, so the vector must not change until the last
    // invoice is made.
    Plan plan = PlaneaFacturas(
        tickets,
        [&](const QString &c) {
            if (!agrupan.contains(c))
                agrupan.insert(c, LeeAgruparAlbaranes(c));
            return agrupan.value(c);
        },
        [&](const QString &c) {
            if (!maximos.contains(c))
                maximos.insert(c, LeeMaximoFactura(c));
            return maximos.value(c);
        });
    for (const TicketCierre *t : plan.rechazados) {
        r.rechazados.push_back(t->numero);
        // The limit is already in the cache: the plan asked for it before it could refuse the
        // ticket.
        ui::dialogos().MsgBox(TextoRechazo(t->numero, t->total, maximos.value(t->cliente)),
                              ui::vbOKOnly | ui::vbCritical, TituloCierre);
    }
    if (plan.facturas.empty())
        return r;
    // Every invoice or none: what the company lacks for one is said before
    // the first is made.
    r.falta = LoQueFalta(plan);
    // Nothing has been numbered or stored yet, so the closing can simply be run again once the
    // missing data is filled in.
    if (!r.falta.empty())
        return r;
    // Numbers follow dates: the earlier day's invoices first.
    const QDate hoy = Hoy();
    const auto diaDeFactura = [&hoy](const std::vector<const TicketCierre *> &g) {
        return g.front()->fecha.isValid() ? g.front()->fecha : hoy;
    };
    // Equal days keep the order of the plan, by customer and then by method. Tickets of one group
    // share their day, so its first ticket speaks for all of them.
    std::stable_sort(plan.facturas.begin(), plan.facturas.end(),
                     [&](const auto &a, const auto &b) { return diaDeFactura(a) < diaDeFactura(b); });

    // The document engine without a window, loaded once for the closing.
    documents::Documento d;
    const std::vector<dao::DatabaseRef> bases = documents::BasesFactura(Origen, false);
    const std::vector<dao::DatabaseRef> lecturas = documents::LecturasFactura();
    documents::RecorridoCiclo run(QStringLiteral("FACT"), canal());
    std::vector<ResultadoCierre::FechaMovida> movidas;
    QHash<QString, std::optional<FormaSinRecibos>> sinRecibos;
    for (size_t g = 0; g < plan.facturas.size(); ++g) {
        const std::vector<const TicketCierre *> &grupo = plan.facturas[g];
        // The count of invoices before this group; a higher one afterwards shows that the group
        // really gave an invoice.
        const size_t hechas = run.Resultado().numeros.size();
        // The day its tickets were sold; today only for tickets without a date.
        const QDate dia = diaDeFactura(grupo);
        // The function given here makes one invoice and answers with its number, with 0 when it
        // could not be completed, or with kNadaPendiente when no line was left. The result tells
        // whether to go on with the next group.
        const bool sigue = run.Documento(bases, [&]() -> double {
            documents::FacturaReunida f;
            f.serie = run.Serie();
            f.numero = AsignaNumeroFactura();
            // Never a higher number with an earlier date than the series' last,
            // unless that date would declare the sale in a later quarter.
            QDate fecha = dia;
            const auto anterior = UltimaFactura(f.serie, f.numero);
            if (anterior && anterior->second.isValid() && anterior->second > dia) {
                // Numbers the quarters without a break from year to year. March gives (3 - 1) / 3
                // = 0 and April (4 - 1) / 3 = 1, so a March sale is not moved to an April date,
                // while a May sale may take a date in June.
                const auto trimestre = [](const QDate &x) { return x.year() * 4 + (x.month() - 1) / 3; };
                if (trimestre(anterior->second) == trimestre(dia))
                    fecha = anterior->second;
                // Noted also when the date was left as it was, as the number then runs against the
                // dates and the user should hear of it. The two dates kept tell one case from the
                // other.
                movidas.push_back({f.numero, dia, fecha, anterior->first, anterior->second});
            }
            for (const TicketCierre *t : grupo) {
                // A ticket whose header cannot be carried over stops the whole invoice: going on
                // would leave its sale out of the total.
                if (!GrabaCabeceraFactura(f, t->numero, fecha))
                    throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("AlbaranesTabla"));
                GrabaLineasFactura(f, *t);
            }
            // This happens when the lines were invoiced elsewhere after the tickets were read. It
            // is no failure, so it has an answer of its own apart from 0.
            if (f.lineas.empty())
                return documents::RecorridoCiclo::kNadaPendiente;
            // The adjustment to the tickets' own amounts is handed over as a function because it
            // needs the document that CompletaFactura fills.
            return documents::CompletaFactura(d, f, fecha, [&f](documents::Documento &doc) { AjustaFactura(doc, f); })
                       ? f.numero
                       : 0;
        }, int(grupo.size()), lecturas);
        // An invoice of a method whose receipts are not made is told.
        if (run.Resultado().numeros.size() > hechas) {
            const QString &forma = grupo.front()->formaPago;
            // Asked once per method and kept, also when the answer is empty, which means there is
            // nothing to tell about its receipts.
            if (!sinRecibos.contains(forma))
                sinRecibos.insert(forma, PlazosSinRecibos(forma));
            if (const std::optional<FormaSinRecibos> &f = sinRecibos.value(forma))
                r.sinRecibos.emplace_back(run.Resultado().numeros.back(), *f);
        }
        if (!sigue) {
            // Counts tickets, not invoices, in the groups never reached. With groups of 3, 2 and 4
            // tickets and a stop at the first, 6 are left.
            size_t resto = 0;
            for (size_t h = g + 1; h < plan.facturas.size(); ++h)
                resto += plan.facturas[h].size();
            run.Restantes(int(resto));
            // A stop without an error text of its own is told as a series without a counter.
            if (run.Resultado().error.isEmpty())
                r.error = QStringLiteral("La serie %1 no tiene contador de facturas.").arg(canal());
            break;
        }
    }
    const documents::ResultadoCiclo &hecho = run.Resultado();
    r.facturas = hecho.numeros;
    // A moved date was noted before its invoice was completed, so one whose number did not end
    // among the invoices made is dropped here.
    for (const ResultadoCierre::FechaMovida &m : movidas)
        if (std::find(r.facturas.begin(), r.facturas.end(), m.factura) != r.facturas.end())
            r.fechasMovidas.push_back(m);
    r.fallidos = hecho.fallidos;
    r.pasados = hecho.pasados;
    // The more precise message set above is kept; the run's own fills in when there is none.
    if (r.error.isEmpty())
        r.error = hecho.error;
    return r;
}

// Runs inside the completion of each invoice. The bank is settled first, then the amounts, so that
// the invoice says what the tickets charged instead of figures worked out anew.
void CierreCaja::AjustaFactura(documents::Documento &d, const documents::FacturaReunida &f)
{
    // Paid as F12's window pays it, by its tickets' method (the invoice's
    // bank is chosen as every run chooses it, CompletaFactura). A named
    // customer's own method may be another: the bank reading him chose is
    // chosen again for the method the till was paid by (cash: the till's).
    documents::EligeBancoSiCambiaFormaPago(d);
    // Each line as its ticket's note stored it, carried field by field.
    std::vector<LineaDeNota> notas;
    // The notes are gathered in the order of the invoice's lines, one for each line.
    for (const documents::FilaLeida::Valores &l : f.lineas)
        notas.push_back(LeeLineaDeNota(l.value(QStringLiteral("FACTURAS2IMPORTETPV")),
                                       l.value(QStringLiteral("FACTURAS2IMPORTE")),
                                       l.value(QStringLiteral("FACTURAS2CUOTAIVA")),
                                       l.value(QStringLiteral("FACTURAS2PRECIO"))));
    AjustaFacturaDeTickets(d, notas);
}

void CierreCaja::FijaAntesDeCerrar(std::function<void()> f)
{
    antesDeCerrar() = std::move(f);
}

// Tells whether the given count is still the session's latest and nothing has been taken since. It
// throws when the figures cannot be read, and GrabaCierre then leaves the session open.
bool CierreCaja::Contada(double arqueo)
{
    const EstadoTerminal &t = terminal();
    bool leidos = false;
    if (ArqueoCaja::CargaDatos(t.CajaActiva, t.NumeroAperturaActiva, &leidos).HayCobros())
        return false;
    // A failed read looks like a session with nothing to count, so without this test it would pass
    // as fully counted. Takings that were read before the failure are enough to answer no.
    if (!leidos)
        throw dao::Error(3021, QStringLiteral("No se pueden leer los tickets y movimientos de la caja."));
    dao::RecordsetRef rs = data::BaseOperaciones->OpenRecordset(
        QStringLiteral("SELECT MAX(NUMEROARQUEO) FROM ARQUEOCAJA WHERE CODIGOCAJA = ? AND NUMEROAPERTURACIERRE = ?"),
        dao::RecordsetType::Snapshot, {t.CajaActiva, t.NumeroAperturaActiva});
    // Without any count the maximum is null and gives 0, so an arqueo of 0 matches a session never
    // counted. A higher number means that another terminal has counted since, and the balance
    // given to the closing may be out of date.
    const double ultimo = rs->eof() ? 0 : rs->value(0).toDouble();
    rs->Close();
    return ultimo == arqueo;
}

// Closes the session in one unit of work and answers whether it did. When it answers false,
// `queda` tells the cases apart: it lists what is left to count or invoice, or stays empty when
// the session was already closed or an error came before the checks ended.
bool CierreCaja::GrabaCierre(double saldo, double arqueo, const std::vector<double> &rechazados, Pendiente *queda)
{
    if (queda)
        *queda = Pendiente{};
    // Called before the unit begins, so whatever the function changes is seen by the checks below.
    if (antesDeCerrar())
        antesDeCerrar()();

    const EstadoTerminal &t = terminal();
    const QString vendedor = t.VendedorActivo;
    const QString nombre = AlmacenTickets::LeeNombreVendedor(vendedor);
    // Taken once, so the date and the time stored are of the same instant even at midnight.
    const QDateTime ahora = Ahora();
    try {
        std::vector<dao::DatabaseRef> bases{data::BaseOperaciones, data::BaseAlbaranes};
        // The movements are part of the count but their database may have stayed closed at the
        // start; it joins the unit just when it is open.
        if (data::BaseMovimientos.isSet() && data::BaseMovimientos->isOpen())
            bases.push_back(data::BaseMovimientos);
        dao::UnitOfWork unidad(bases);
        // Another terminal of the till may have sold, counted or pressed F12
        // since: the session stays open until its count covers all it took
        // and every ticket of it is in an invoice.
        Pendiente quedan;
        quedan.sinContar = !Contada(arqueo);
        // Tickets refused for their amount were told to the user and do not hold the closing back;
        // any other ticket still in state 1 does. Those in state 5 hold it back without exception.
        for (const TicketCierre &c : TicketsCobrados(1))
            if (std::find(rechazados.begin(), rechazados.end(), c.numero) == rechazados.end())
                quedan.porFacturar.push_back(c.numero);
        for (const TicketCierre &c : TicketsCobrados(5))
            quedan.facturandose.push_back(c.numero);
        if (queda)
            *queda = quedan;
        if (!quedan.Nada())
            return false;
        // Only a session still open is closed: another terminal on the till
        // may have closed it meanwhile.
        QString sql = QStringLiteral("UPDATE APERTURACIERRECAJA SET CIERREFECHA = ?, CIERREHORA = ?, CIERREUSUARIO = ?, "
                                     "CIERRESALDO = ?");
        // A time alone is stored in the manner of Access, as a moment of the day 30 December 1899.
        // The values must follow the order of the question marks, including the optional name and
        // the two of the condition.
        QVariantList p{ahora.date(), QDateTime(QDate(1899, 12, 30), ahora.time()), vendedor.left(15), saldo};
        // When the seller's name is not known the column is left out, so it keeps what it had.
        if (!nombre.isEmpty()) {
            sql += QStringLiteral(", CIERRENOMBREUSUARIO = ?");
            p << nombre.left(35);
        }
        sql += QStringLiteral(" WHERE CODIGOCAJA = ? AND NUMEROAPERTURACIERRE = ? AND CIERREFECHA IS NULL");
        p << t.CajaActiva << t.NumeroAperturaActiva;
        // No row is changed when the session was closed meanwhile, and the function then leaves
        // without a commit. The first closing keeps its date, user and balance.
        if (data::BaseOperaciones->Execute(sql, p) != 1)
            return false;
        unidad.commit();
        return true;
    } catch (const dao::Error &) {
        return false;
    }
}

} // namespace torvex::pos
