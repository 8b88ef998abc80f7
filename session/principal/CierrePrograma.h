#pragma once

#include <QString>

namespace torvex::session {

// The closing steps that every way out of the main program shares: every
// database closed, the users database closed, and Dialogo\activa (the active
// company, or else the company the main bar shows) and Dialogo\usuario ("")
// written for the next start and the programs that read them.
void PasosCierre(const QString &textoEmpresaBarra);

} // namespace torvex::session
