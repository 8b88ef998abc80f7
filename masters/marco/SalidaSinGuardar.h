#pragma once

#include <QString>

namespace torvex::masters {

// The question a record window puts before it closes from its side bar's
// exit, when the user wants to be warned of unsaved data: asked whenever a
// record is shown (its code, trimmed, not empty), changed or not. True when
// the window may close.
bool ConfirmaSalidaSinGuardar(const QString &codigoEnPantalla);

} // namespace torvex::masters
