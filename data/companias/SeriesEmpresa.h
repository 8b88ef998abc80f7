#pragma once

#include <QString>

#include <array>
#include <optional>

namespace torvex::data {

// The counters of one numbering series as the company window's grid shows
// them: sales rows Presupuesto to Apunte (six), then purchase rows
// Presupuesto to Recibo (five). The purchase Apunte cell is no counter.
struct SerieNumeracion {
    static constexpr int Contadores = 11;
    QString descripcion;
    std::array<QString, Contadores> celdas;

    // The fields of ContadorTabla, in the order of the cells.
    static const std::array<const char *, Contadores> &Campos();
    // What an unknown series shows: "0" everywhere, "1" for the entry.
    static SerieNumeracion Nueva();
};

// The series of that code in the open counters; nothing when it is not
// there (or the counters are not open).
std::optional<SerieNumeracion> LeeSerie(const QString &codigo);

// Stores the series, creating it when missing. Only what the user changed
// is written: a counter whose cell still shows what was read (`leida`) is
// not set back, since another workstation may have drawn numbers since. A
// cell that is not a number leaves its counter as it was. A blank code
// stores nothing. The engine's refusal is thrown.
void EscribeSerie(const QString &codigo, const SerieNumeracion &serie,
                  const std::optional<SerieNumeracion> &leida);

} // namespace torvex::data
