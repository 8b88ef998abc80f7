#pragma once

// What the sales cycle's steps do in its window alike.

#include "documents/ciclo/ventana/CICLOVEN.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>

namespace torvex::secuencia {

// The list's menu (right button on a row) and its entry of that caption,
// when offered and enabled; the menu is closed again.
inline QAction *DelMenuDelCiclo(documents::CICLOVEN &w, int fila, const QString &texto)
{
    ui::FlexGrid &g = *w.SELEDOCU();
    const QModelIndex i = g.model()->index(std::max(1, fila), 1);
    g.scrollTo(i);
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, g.visualRect(i).center());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    QAction *cual = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == texto && a->isEnabled())
            cual = a;
    menu->close();
    return cual;
}

} // namespace torvex::secuencia
