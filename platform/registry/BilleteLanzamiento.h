#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvex {

// A program started with the company and user on its command line does not
// take them on trust: the program that starts it first leaves a one-time
// ticket in the user's own registry, bound to the program, user and company,
// and the started program takes it before it opens anything. A ticket left
// by hand, spent, stale or written for someone else lets nothing in.
enum class EstadoBillete {
    Valido,
    Falta,       // no ticket for this program (never written, or spent)
    Caducado,    // older than SegundosBillete, or dated ahead
    OtroUsuario, // written for another user
    OtraEmpresa, // written for another company
    Ilegible,    // not a ticket this program writes
};

// How long a ticket lets its program start.
constexpr int SegundosBillete = 60;

// Writes a fresh ticket for `programa` (its executable's name); a ticket left
// before for the same program is replaced. False when the registry could not
// be written. `ahora` is the real time, not the business date.
bool EmiteBillete(const QString &programa, const QString &usuario, const QString &empresa,
                  const QDateTime &ahora = QDateTime::currentDateTimeUtc());

// Takes the ticket of `programa` out of the registry, whatever it holds, and
// says whether it lets this user and company in.
EstadoBillete ConsumeBillete(const QString &programa, const QString &usuario, const QString &empresa,
                             const QDateTime &ahora = QDateTime::currentDateTimeUtc());

// For a program started with no command line: takes its ticket out of the
// registry and gives the company it was written for, when it is fresh and
// readable; nothing otherwise (never written, spent, stale, left by hand).
std::optional<QString> ConsumeEmpresaDelBillete(const QString &programa,
                                                const QDateTime &ahora = QDateTime::currentDateTimeUtc());

} // namespace torvex
