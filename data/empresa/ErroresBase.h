#pragma once

#include "platform/dao/Error.h"

#include <QString>

#include <vector>

namespace torvex::data {

enum class Reaccion { Sigue, Termina };

// How the journal, accumulations, auxiliary data and VAT rates modules
// answer an engine error in one of their steps.
struct ReglasError {
    QString mensajeBloqueo;        // shown for 3050, with the information icon
    QString prefijoError;          // "ERROR" or "ERROR ", before any other number
    std::vector<int> silenciosos;  // passed over without a word
    std::vector<int> terminan;     // end the operation without a word
    bool mensajeTermina = false;   // a message shown also ends the operation
};

// The create rules most modules share: the lock message, "ERROR", the steps
// that can only fail once the file could not be made passed over, and an
// existing file ending the create without a word.
ReglasError ReglasCreaHabituales(bool mensajeTermina = false);

// A number as the old Str() wrote it: a blank before a number that is not
// negative, the minus sign before one that is.
QString NumeroConSigno(int numero);

// Shows through the prompter what the rules say for the error (title left
// to the program's own, OK button only) and tells whether the operation goes
// on with its next step.
Reaccion ReaccionaA(const dao::Error &error, const ReglasError &reglas);

} // namespace torvex::data
