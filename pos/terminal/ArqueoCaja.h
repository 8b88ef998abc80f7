#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace torvex::pos {

// The figures of a till session that no cash count has covered yet, and
// the storing of a count over them.
class ArqueoCaja
{
public:
    // "Efectivo" or "Otros" by the payment method's FORMOPCPREPAGO; "" when
    // the method's flag was never set or holds another number: such a
    // record is left out of every figure.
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
    struct Datos {
        double saldoInicial = 0;
        std::vector<Linea> lineas; // "Saldo Inicial" first, then tickets, then movements
        std::array<double, 4> sumas{}; // by column, 1 first
    };
    // The balance the session starts the count from: the counted total of
    // its latest count, else its opening balance; 0 when neither is read.
    static double SaldoAnterior(const QString &caja, double apertura);
    // The starting balance, the paid and invoiced tickets and the movements
    // of the session whose count mark is 0, and the column sums.
    static Datos CargaDatos(const QString &caja, double apertura);

    struct Grabacion {
        bool grabado = false;
        bool cambiado = false; // the figures were not those the count was made on
        double numero = 0;  // the count's number
        int tickets = 0;    // tickets stamped with it
        int movimientos = 0; // movements stamped with it
        QString error;
    };
    // Stores the count and stamps the session's uncounted tickets (whatever
    // their state) and movements with its number, all in one unit of work:
    // the number is drawn inside it, so two terminals on one till never
    // share one, and a failure leaves neither the count nor any stamp.
    // Given the figures the count was made on, it stores nothing when the
    // session's figures are other by now (another terminal of the till
    // sold, or counted, meanwhile): a stamp covers only what was counted.
    static Grabacion GrabaArqueo(const QString &caja, double apertura, double teorico, double real,
                                 const Datos *contados = nullptr);

    // Called inside the unit, before the commit: lets tests force a failure.
    static void FijaAntesDeConfirmar(std::function<void()> f);
};

} // namespace torvex::pos
