#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace torvex::documents {

// What the stock panel of a line shows for its article: a row per warehouse
// of the company in code order, captioned "code.-name", with the article's
// units in stock and reserved there; a warehouse where the article has no
// stock row shows no figures. A warehouse stored without a code takes no
// row of its own: it leaves an empty row at the end. Only reads.
struct PanelStock {
    struct Fila {
        QString almacen;
        std::optional<double> existencias;
        std::optional<double> reservado;
    };
    std::vector<Fila> filas;
};

PanelStock Verstk(const QString &articulo);

} // namespace torvex::documents
