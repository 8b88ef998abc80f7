#pragma once

#include <QString>

#include <optional>

namespace torvex::reports {

// What a listing's code range holds: its caption, the boxes' length limit
// (0: none), the default ends, the lookup kind, and for a document-number
// range the counter kind whose last number is the default "to".
struct RangoListado {
    QString titulo;
    int limite = 0;
    QString desde;
    QString hasta;
    int tipoBusqueda = 0;
    // What a code range's codes are of ("artículo"); empty for numbers.
    QString clase = {};
    QString contador = {}; // "FACT", "CPED" or "CFAC"
    // Up to the highest counter of any series: a listing over every series
    // (the portfolio's receipts, the sales journal, credit notes' among them).
    bool todasLasSeries = false;
};

// The first and the second range of a listing key; nothing when it has none.
std::optional<RangoListado> PrimerRango(const QString &clave);
std::optional<RangoListado> SegundoRango(const QString &clave);

} // namespace torvex::reports
