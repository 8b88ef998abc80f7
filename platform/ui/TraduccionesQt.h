#pragma once

namespace torvex::ui {

// Installs Qt's own Spanish texts (file chooser, print dialog, standard
// buttons) on the running application, once. Every program calls it at its
// start. False when the translation files are missing (the dialogs stay in
// English, nothing else changes).
bool CargaTraduccionesQt();

} // namespace torvex::ui
