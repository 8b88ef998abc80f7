#pragma once

#include "finance/cartera/cartera.h"

#include <QString>

#include <vector>

namespace torvex::secuencia {

// The portfolio's group of that caption made current, as the user clicks it;
// false when the window has none.
bool GrupoDeCartera(finance::cartera *w, const QString &caption);

// The rows of the current group of that kind.
std::vector<int> FilasDeCartera(finance::cartera *w, finance::cartera::Fila tipo);

} // namespace torvex::secuencia
