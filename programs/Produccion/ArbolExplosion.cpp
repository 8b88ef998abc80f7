/*
 * Turns a list of explosion nodes into tree items, hanging each one under the item already made
 * for its parent's key, with a folder icon for roots.
 */
#include "programs/Produccion/ArbolExplosion.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace torvex::produccion {

void AnadeExplosion(QTreeWidget *arbol, QHash<QString, QTreeWidgetItem *> &nodos,
                    const std::vector<data::NodoExplosion> &explosion)
{
    const QIcon raiz = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon componente = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const data::NodoExplosion &n : explosion) {
        if (nodos.contains(n.clave))
            continue;
        // A parent must come earlier in the list or from a previous call; with none found, the
        // item lands at the top level.
        QTreeWidgetItem *padre = n.padre.isEmpty() ? nullptr : nodos.value(n.padre);
        auto *item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(arbol);
        item->setText(0, n.texto);
        item->setData(0, Qt::UserRole, n.clave);
        item->setIcon(0, n.padre.isEmpty() ? raiz : componente);
        nodos.insert(n.clave, item);
    }
}

} // namespace torvex::produccion
