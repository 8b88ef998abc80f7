#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace torvex::session {

// One step of the opening of the databases that every company shares.
struct OperacionComun {
    QString nombre;           // "CreaBDCodigosPostales", ...
    std::function<void()> ejecuta;
    bool avanzaBarra = true;  // the progress grows after it
};

// The 24 create and open operations, in their order.
const std::vector<OperacionComun> &OperacionesComunes();

// One unit of the login bar's progress, in twips.
constexpr int PasoBarraComun = 166;

// AbreBasesComunes: creates what is missing and opens every shared database
// of the program folder. `progreso` sees the bar's width in twips: 166 before
// the first operation, then 166 more after each of the first 19.
void AbreBasesComunes(const std::function<void(int anchura)> &progreso = {});

} // namespace torvex::session
