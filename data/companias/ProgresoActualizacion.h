#pragma once

#include <QString>

namespace torvex::data {

// The progress display that the company opening and the schema upgrade
// share on the main window: a caption (Label8) and a bar whose width in
// twips is the progress (Label3). The main window gives its own.
class ProgresoActualizacion {
public:
    virtual ~ProgresoActualizacion() = default;
    virtual void Caption(const QString &texto) = 0; // shown at once
    virtual double Ancho() const = 0;
    virtual void FijaAncho(double twips) = 0;
};

} // namespace torvex::data
