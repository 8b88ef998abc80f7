#pragma once

namespace torvex::secuencia {

// The coverage build's counters of one step (scripts/cobertura): made just
// before the step runs, it forgets what ran before it (the setup, the books'
// reading, a refused step); Guarda writes what the step ran to the .gcda
// files only when it was done. Does nothing in the normal build.
class ContadoresDelPaso {
public:
    ContadoresDelPaso();
    void Guarda(bool hecho);
};

} // namespace torvex::secuencia
