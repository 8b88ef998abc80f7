#include "pos/terminal/EstadoTerminal.h"

namespace torvex::pos {

EstadoTerminal &terminal()
{
    static EstadoTerminal estado;
    return estado;
}

} // namespace torvex::pos
