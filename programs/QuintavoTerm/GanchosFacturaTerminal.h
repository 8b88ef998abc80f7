#pragma once

namespace torvex::quintavo {

// Hangs the print options, the preview and print and the terminal's column
// configurator on the invoice window's commands. Once for the program.
void InstalaGanchosFacturaTerminal();

} // namespace torvex::quintavo
