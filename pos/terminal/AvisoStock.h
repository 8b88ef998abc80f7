#pragma once

#include <QString>

#include <optional>

namespace torvex::pos {

// The figures of the stock warning: shown when the till asks for stock
// warnings and a line asks for more than the article has above its minimum.
struct AvisoStock {
    QString descripcion;
    double stock = 0;
    double minimo = 0;
    double disponible = 0; // stock less minimum, 0 when negative
    double pedida = 0;
    double sobrepasado = 0; // without sign

    static std::optional<AvisoStock> Comprueba(const QString &articulo, double cantidad);
};

} // namespace torvex::pos
