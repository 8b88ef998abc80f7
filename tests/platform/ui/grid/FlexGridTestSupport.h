#pragma once

// A shown, focused grid that tests drive with keys and the mouse as a user would.
#include "platform/core/Sesion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "support/Espera.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace torvex::ui::test {

class ShownGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        sesion().DecimalDelSistema = ",";
        sesion().MilesDelSistema = ".";
        grid.resize(700, 300);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&grid));
        grid.setFocus();
    }

    // Keys go where a user's keys go: to the focus widget (the editor while editing).
    QWidget *target() { return QApplication::focusWidget() ? QApplication::focusWidget() : &grid; }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(target(), k, mods); }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(target(), c.toLatin1());
    }
    QPoint cellCenter(int row, int col) { return grid.visualRect(grid.model()->index(row, col)).center(); }
    void click(int row, int col) { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(row, col)); }

    FlexGrid grid;
};

} // namespace torvex::ui::test
