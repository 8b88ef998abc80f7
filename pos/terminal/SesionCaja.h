#pragma once

#include "documents/motor/Importe.h"
#include "documents/stock/RastroDocumento.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace torvex::pos {

// The till's sessions in the year's OPERACIONES file: one is open while its
// CIERREFECHA is null.
class SesionCaja
{
public:
    // The till's open session, if any: its last session when not closed.
    // Nothing also when the sessions cannot be read.
    static std::optional<double> SesionAbierta(const QString &caja);

    // The year whose files the till opens on `hoy`: that day's, unless the
    // till left a session open in the year before (opened on New Year's Eve,
    // the terminal started again after midnight). Then that year's, so that
    // the session is counted and closed where its tickets are, and its
    // invoices go into their own year.
    static QString EjercicioDeLaCaja(const QString &caja, const QDate &hoy);

    // What the opening of a new session proposes as the cash in the drawer:
    // the till's remaining cash (CAJASREMANENTE), or, when its last closing
    // counted less cash than that, the cash it counted, which the closing
    // said to leave. The last closing of the year before when the till has
    // no session in `hoy`'s year yet.
    static double SaldoPropuesto(const QString &caja, const QDate &hoy);

    // Finds the till's open session or opens one, asking the opening balance
    // through `pideSaldo` only when a session is to be opened (nothing
    // from it: the user left, no session is stored). Finding and storing
    // the new session happen in one write transaction, so two terminals on
    // one till never open two sessions: the second finds the first's. The
    // session number, or nothing when none could be found or stored.
    static std::optional<double> CompruebaAperturaCaja(const std::function<std::optional<double>()> &pideSaldo);

    // Next numbers: of the till's sessions, of its cash counts, and of the
    // company's cash movements (over every till). 0 when they cannot be read.
    static double CalculaSiguienteApertura(const QString &caja);
    static double CalculaSiguienteArqueo(const QString &caja);
    static double CalculaSiguienteMovimiento();

    // A cash movement stored under the next number of the company's
    // movements, drawn inside the write transaction that stores it, so
    // that two terminals never give one number twice. Cash taken out or put
    // in is posted with it, its group's account (629 when it has none)
    // against the cash account, so that the cash account follows the drawer
    // (a movement by another method, or of an unknown group, posts nothing).
    // Cash is never taken out of the drawer beyond what it holds, as the
    // count would find it now: that withdrawal is refused, `rechazo` saying
    // why and naming the drawer's cash. The number, or nothing when it
    // could not be stored (a refused entry has been told, or is in `rechazo`).
    struct Movimiento {
        QString concepto;
        QString formaPago;
        QString nombreFormaPago;
        double importe = 0;
        QString grupo;
        std::optional<int> entradaSalida; // 0 in, 1 out; none (an unknown group) is refused
        QString nombreGrupo, cuentaGrupo; // its description and ledger account
    };
    static std::optional<double> GrabaMovimiento(const Movimiento &m, QString *rechazo = nullptr);

    // The equivalence surcharge an invoice made at the till (that series/
    // number) billed beyond what its ticket collected, taken now in that
    // payment method: stored under movement `movimiento` (the next one,
    // drawn in the same unit), inside the caller's unit of work, as money
    // the open session took, which its count expects. The invoice's payment
    // posts it; nothing is posted here.
    static void GrabaRecargoCobrado(double movimiento, const QString &factura, const QString &formaPago,
                                    documents::Importe importe);
    // That movement as the invoice's road leaves it, kept with the invoice:
    // deleting the invoice takes it out of the session, while no count has
    // taken it; once one has, the drawer holds it and the deletion is
    // refused, saying so.
    static documents::FilaMovida RecargoMovido(double movimiento, const QString &factura, documents::Importe importe);

    // The names the till's records carry: the active company's (MENOMBRE),
    // a seller's (REPDESCRI) and the till's (CAJASDESCRIPCION); empty when
    // there is no such row.
    static QString NombreEmpresa();
    static QString NombreVendedor(const QString &codigo);
    static QString NombreCaja(const QString &caja);
};

} // namespace torvex::pos
