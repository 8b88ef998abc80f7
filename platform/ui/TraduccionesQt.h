#pragma once

#include <QString>

namespace torvex::ui {

// Installs Qt's own Spanish texts (file chooser, print dialog, standard
// buttons) on the running application, once. False when the translation
// files are missing (the dialogs stay in English, nothing else changes).
bool CargaTraduccionesQt();

// The file those texts came from; empty while none is loaded.
QString TraduccionesQtCargadas();

// The language part of every program's start (PreparaPrograma): Qt's
// Spanish texts, Spanish as the program's locale (what Qt's own dialogs and
// date pickers show) and the session's separators taken from it, so that every program shows
// "Cancelar", "18/12/2026" and "0,00" whatever the machine's language. In a
// start-up run it writes what it set to the error output as an
// "Idioma: ..." line, and where Qt's texts came from as a
// "Traducciones: <file>" line. Returns CargaTraduccionesQt()'s answer.
bool PreparaIdioma();

} // namespace torvex::ui
