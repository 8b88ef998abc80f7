#pragma once

namespace torvex::secuencia {

// The coverage build's counters of one step (scripts/cobertura): made just
// before the step runs, it forgets what ran before it (the setup, the books'
// reading, a refused step); Guarda writes what the step ran to the .gcda
// files when it was done, and a refused step's to a tree of their own
// (TORVEX_COBERTURA_REHUSADOS), so the report can tell what only a refusal
// takes. Does nothing in the normal build.
class ContadoresDelPaso {
public:
    ContadoresDelPaso();
    void Guarda(bool hecho, bool rehusado);
};

} // namespace torvex::secuencia
