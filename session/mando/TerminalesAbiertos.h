#pragma once

#include <QString>

namespace torvex::session {

// The point-of-sale terminals running now, on any computer and for any
// company: a marker file per terminal in the program folder's
// "TerminalesAbiertos" folder, named "<host>-<process id>".
class TerminalesAbiertos
{
public:
    static QString Carpeta();
    // A terminal enters itself when it starts and leaves when it ends.
    static bool Entra();
    static void Sale();
    // Whether any terminal is running. Entries this computer left behind
    // for processes that no longer exist are cleared first.
    static bool HayAlguno();
};

// Whether a change to data the terminals read may go ahead: always with no
// terminal running; otherwise as the active company's option
// PermitirCambiosTerminal says ("Permitir", "No Permitir", or ask).
bool CompruebaTerminalesAbiertos();

} // namespace torvex::session
