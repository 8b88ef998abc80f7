#pragma once

#include <functional>

class QWidget;

namespace torvex::report {

// Showing the report dialog: windows of every area print through it, so the
// program registers it here at start-up and the windows find it without
// depending on the area that builds it.
using MuestraInforme = std::function<void(QWidget *padre)>;

// An empty function takes it out.
void FijaDialogoInforme(MuestraInforme muestra);
bool HayDialogoInforme();
// Shows the dialog modally with the report parameters as they stand and
// returns when it has closed; false when no dialog is registered.
bool MuestraDialogoInforme(QWidget *padre);

} // namespace torvex::report
