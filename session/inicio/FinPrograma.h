#pragma once

#include <functional>

namespace torvex::session {

// Ends the program at once, without running any more window events. Tests
// install their own ending, which returns: every caller therefore returns
// straight after calling this.
void TerminaPrograma(int codigo = 0);
void FijaTerminador(std::function<void(int)> terminador);

} // namespace torvex::session
