#pragma once

// A user's hands on Rezize's windows: a box typed key by key and left with
// Tab, a tool of the generator's bar pressed.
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

inline void pulsa(rezize::FRezize *g, const char *herramienta)
{
    QAction *a = g->Herramienta(QString::fromLatin1(herramienta));
    ASSERT_TRUE(a && a->isEnabled()) << herramienta;
    a->trigger();
    QApplication::processEvents();
}

} // namespace torvex::test
