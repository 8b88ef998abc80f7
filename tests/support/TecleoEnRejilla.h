#pragma once

#include "platform/ui/grid/FlexGrid.h"

#include <QApplication>
#include <QTest>

namespace torvex::test {

// A grid cell typed as the user types it: the first key opens the editor,
// the rest go into it, Enter ends it. Printable ASCII only, as QTest types.
inline void TecleaEnRejilla(ui::FlexGrid &grid, int fila, int col, const QString &texto)
{
    grid.setFocus();
    grid.Select(fila, col);
    for (const QChar c : texto)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace torvex::test
