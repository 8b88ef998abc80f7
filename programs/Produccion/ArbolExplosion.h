#pragma once

#include "data/produccion/ExplosionEscandallo.h"

#include <QHash>
#include <QString>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace torvex::produccion {

// Puts a bill's explosion into a tree, each item keeping its node's key
// (Qt::UserRole). `nodos` holds the items by key across calls: a node whose
// key the tree already has is left out, and so is what the walk found below
// it, since those keys are there too: a bill reached twice shows once.
void AnadeExplosion(QTreeWidget *arbol, QHash<QString, QTreeWidgetItem *> &nodos,
                    const std::vector<data::NodoExplosion> &explosion);

} // namespace torvex::produccion
