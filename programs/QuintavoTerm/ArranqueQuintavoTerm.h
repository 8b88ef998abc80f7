#pragma once

namespace torvex::quintavo {

// The terminal takes no arguments: one copy per computer, the start window,
// then the sales screen until the user leaves.
int ArrancaQuintavoTerm();

} // namespace torvex::quintavo
