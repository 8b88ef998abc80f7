#pragma once

#include "documents/motor/Importe.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace torvex::pos {

// The figures of a till session that no cash count has covered yet, and
// the storing of a count over them.
class ArqueoCaja
{
public:
    // "Efectivo" when the payment method's FORMOPCPREPAGO is 1, else
    // "Otros": every ticket and movement the till took is in the count.
    static QString FormaPago(const QString &codigo);
    // "Entrada" or "Salida" by the movement group's TIPOMOVIMIENTO (an
    // unknown group counts as an entry); "" when the kind is unset or other.
    static QString TipoMovimientoGrupo(const QString &codigo);

    // Detail columns: cash in, cash out, other in, other out.
    enum Columna { EfectivoEntrada = 1, EfectivoSalida = 2, OtrosEntrada = 3, OtrosSalida = 4 };
    struct Linea {
        QString concepto;
        int columna = EfectivoEntrada;
        double importe = 0;
        bool operator==(const Linea &) const = default;
    };
    // A counted ticket: its number and series.
    struct Ticket {
        double numero = 0;
        QString serie;
        bool operator==(const Ticket &) const = default;
    };
    struct Datos {
        double saldoInicial = 0;
        std::vector<Linea> lineas; // "Saldo Inicial" first, then tickets, then movements
        std::array<double, 4> sumas{}; // by column, 1 first
        std::vector<Ticket> tickets;    // the tickets in the lines, in their order
        std::vector<double> movimientos; // the movements in the lines (NUM), in their order
        // Whether anything is there to count besides the starting balance.
        bool HayCobros() const { return lineas.size() > 1; }
    };
    // The balance the session starts the count from, all of it cash: the
    // cash counted in its latest count (its counted total when the count
    // kept no cash apart), else its opening balance; 0 when neither is read.
    // What a count took under "Otros" (cards) is not in the drawer.
    static double SaldoAnterior(const QString &caja, double apertura);
    // The starting balance, the paid and invoiced tickets and the movements
    // of the session whose count mark is 0, and the column sums. A file
    // that cannot be read reads nothing; `leidos` says whether all were.
    static Datos CargaDatos(const QString &caja, double apertura, bool *leidos = nullptr);

    // The cash the drawer holds now, as a count would find it: the cash it
    // starts from and what the session took and paid out in cash since.
    static documents::Importe EfectivoEnCaja(const QString &caja, double apertura);

    struct Grabacion {
        bool grabado = false;
        bool cambiado = false; // the figures were not those the count was made on
        double numero = 0;  // the count's number
        int tickets = 0;    // tickets stamped with it
        int movimientos = 0; // movements stamped with it
        QString error;
    };
    // Stores the count made on the figures `contados` (the cash counted
    // apart from the total; all of it when not given) and stamps with its
    // number the tickets and movements they hold, and nothing else (not a
    // pending ticket, not one paid since), all in one unit of work: the
    // number is drawn inside it, so two terminals on one till never share
    // one, and a failure leaves neither the count nor any stamp. Nothing is
    // stored when the session's figures are other by now (another terminal
    // of the till sold, or counted, meanwhile).
    static Grabacion GrabaArqueo(const QString &caja, double apertura, double teorico, double real,
                                 const Datos &contados, std::optional<double> efectivoReal = std::nullopt);

    // Called inside the unit, before the commit: lets tests force a failure.
    static void FijaAntesDeConfirmar(std::function<void()> f);
};

} // namespace torvex::pos
