#pragma once

// What the rents' withholding forms should declare, from the check's own
// purchase invoices of the landlords, and a quarter's stored return as the
// form's database holds it.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace torvex::secuencia {

// A quarter's landlords, the rent the forms declare (the withholding grossed
// up at the rents' rate) and the withholding, in cents.
struct AlquileresDeclarados {
    qint64 arrendadores = 0;
    qint64 alquiler = 0;
    qint64 retenido = 0;
};
AlquileresDeclarados AlquileresDelTrimestre(int trimestre);

// The quarter's stored return: landlords, rent, withholding, total (cents).
std::optional<std::array<qint64, 4>> Guardado115(const QString &periodo);

// What `imprime` printed on the current printer's port, its lines; the
// port behind a file of its own meanwhile.
QStringList LineasImpresas(const std::function<void()> &imprime);

} // namespace torvex::secuencia
