#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace torvex::tools {

// The registry value both tip windows advance, so they show the tips in one
// sequence.
inline const QString ClaveApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");

// The number of the tip that follows the one last shown ("Numtruco" as
// read: empty, 0 or no number give 1), going back to 1 past the last of
// `tips`.
int SiguienteConsejo(const QString &ultimo, qint64 tips);

// Shows the next tip: opens the tips file (made when missing), advances and
// stores "Numtruco" (as " 7": the number after one blank), gives that tip's
// text and closes the file. Nothing when no tip has that number (the counter
// still moves on).
std::optional<QString> LEERCONSEJO();

// The names of the saints of a day, trimmed, from the open saints calendar;
// nothing when the day has no row or the calendar is not open.
std::optional<QString> SantoDelDia(const QDate &dia);

// The name the customers are searched by: the saint text up to its first
// blank, in capitals; and the same with its accented vowels plain (Ñ and Ü
// stay).
QString FragmentoSanto(const QString &santo);
QString SinAcentos(const QString &texto);

struct ClienteAFelicitar {
    QString codigo;
    QString nombre;
};
// The customers whose name, in capitals, holds the saint's first name with
// or without its accents, in the table's order. None for an empty saint text.
std::vector<ClienteAFelicitar> ClientesAFelicitar(const QString &santo);

// "Tiene 3 clientes para felicitar:" or "No tiene clientes para felicitar: ".
QString TextoFelicitar(qsizetype clientes);

} // namespace torvex::tools
