#pragma once

#include "pos/terminal/BasesTerminal.h"
#include "pos/terminal/EstadoTerminal.h"

namespace torvex::test {

// Till 0001 with seller 0001 on the company open, as the till starts:
// its files open, its figures' decimals and its series read.
inline pos::EstadoTerminal &AbreTerminalDePrueba()
{
    pos::EstadoTerminal &t = pos::terminal();
    t.CajaActiva = QStringLiteral("0001");
    t.VendedorActivo = QStringLiteral("0001");
    pos::AbreBasesTerminal();
    pos::CalculaFormatosDecimales();
    t.CanalCaja = pos::LeeCanalCaja(t.CajaActiva);
    return t;
}

} // namespace torvex::test
