#pragma once

// A user's hands on Rezize's windows: a box typed key by key and left with
// Tab, a cell of a grid typed and ended with Enter, a tool of the
// generator's bar pressed.
#include "platform/ui/grid/FlexGrid.h"
#include "programs/Rezize/FRezize.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace torvex::test {

inline void teclea(QWidget *w, const char *caja, const QString &texto)
{
    auto *c = w->findChild<QLineEdit *>(QString::fromLatin1(caja));
    ASSERT_NE(c, nullptr) << caja;
    // Focus moves only in the active window, which a busy machine may not
    // have made active yet.
    QApplication::setActiveWindow(c->window());
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

// The cell chosen, the text typed key by key (the first key opens its
// editor, which takes the rest), then Enter. False when the grid kept the
// editor open: the entry was refused.
inline bool tecleaCelda(ui::FlexGrid *g, int fila, int col, const QString &texto)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->Select(fila, col);
    QApplication::processEvents();
    // Each key reaches the window through its event loop, as a user's does.
    for (const QChar c : texto) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    return !g->isEditing();
}

inline void pulsa(rezize::FRezize *g, const char *herramienta)
{
    QAction *a = g->Herramienta(QString::fromLatin1(herramienta));
    ASSERT_TRUE(a && a->isEnabled()) << herramienta;
    a->trigger();
    QApplication::processEvents();
}

} // namespace torvex::test
