#pragma once

#include <QString>

namespace torvex::data {

// A "*" typed inside an account code stands for the zeros that bring the
// code to the company's account-code width (DigitosCuenta): "43*5" with
// width 10 is "4300000005". Only the first "*" expands; a code without one
// comes back as typed; a code too long for the width gives "".
QString EXPANDECODIGO(const QString &codigo);

} // namespace torvex::data
