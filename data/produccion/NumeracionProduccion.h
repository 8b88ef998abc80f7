#pragma once

#include <QString>

namespace torvex::data {

// The greatest numeric bill code plus one, ten digits ("0000000001" when
// there is none or the greatest is 9999999999).
QString CalculaSiguienteEscandallo();
// The same over the article codes; empty when the articles cannot be read.
QString CalculaSiguienteArticulo();
// The first positive number that no numeric article code takes, ten digits:
// codes 1, 2, 3 and 5 give 0000000004. Empty when the articles cannot be read.
QString PRIMERARTICULOLIBRE();

// A code of digits left-padded with "0" to ten characters; anything else as it is.
QString CodigoDiezCifras(const QString &codigo);

} // namespace torvex::data
