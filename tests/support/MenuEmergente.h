#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace torvex::test {

// Runs what shows a pop-up menu modally and answers it as the user would:
// the entry of that caption is chosen ("" closes the menu without a choice),
// in a submenu when enSubmenu. Returns the captions of the enabled entries
// of the menu itself, separators left out.
inline QStringList RespondeMenu(const QString &entrada, const std::function<void()> &muestra, bool enSubmenu = false)
{
    QStringList habilitadas;
    QTimer::singleShot(0, [&] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!m)
            return;
        QAction *elegida = nullptr;
        for (QAction *a : m->actions()) {
            if (!a->isSeparator() && a->isEnabled())
                habilitadas << a->text();
            if (!enSubmenu && a->text() == entrada)
                elegida = a;
            if (enSubmenu && a->menu())
                for (QAction *s : a->menu()->actions())
                    if (s->text() == entrada && s->isVisible())
                        elegida = s;
        }
        m->close();
        if (elegida)
            elegida->trigger();
    });
    muestra();
    return habilitadas;
}

} // namespace torvex::test
