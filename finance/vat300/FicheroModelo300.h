#pragma once

#include <QString>

#include <optional>

namespace torvex::finance {

class DeclaracionIva;

// The return as the 1087-character record the tax agency's form program
// reads (without its line end). Like the window's print command it leaves
// "0" in every empty numbered box, and in "I" or "D" when the payment or
// the refund needs it, puts the town in capitals and reads the chosen bank's
// account. Nothing, with the reason in `error`, when the period is none or
// a figure does not fit its field: a short record would move every field
// after it.
std::optional<QString> LineaModelo300(DeclaracionIva &d, const QString &ejercicio, QString *error);

// The record's file name in the program folder before it is made per user.
inline const QString FicheroModelo300 = QStringLiteral("MOD300.AEA");

} // namespace torvex::finance
