#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace torvex::reports {

// A node of the listings tree: a group (it has children) or a listing.
struct NodoListado {
    QString clave;
    QString padre; // "" for a top-level group
    QString titulo;
    int imagen = 2; // 1 group, 2 listing
};

// The ready-made listings in the order the tree shows them.
const std::vector<NodoListado> &NodosFijosListados();

// The user's own templates: the plain, visible "*.rpt" files of the program
// folder's "Informes/Propios" (names matched without regard to case), in
// the order the folder lists them; each a node "H<n>" under "PROP". A name
// that could leave the folder is passed over.
std::vector<NodoListado> PlantillasPropias();

// Whole tree: the fixed nodes, then the own templates.
std::vector<NodoListado> CatalogoListados();

// The copies box ("1" to "99") and the tariff box ("A" to "F", "Todas").
QStringList CopiasListado();
QStringList TarifasListado();

} // namespace torvex::reports
