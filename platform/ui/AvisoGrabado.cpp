#include "platform/ui/AvisoGrabado.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace torvex::ui {

namespace {

QMainWindow *principalDe(QWidget *ventana)
{
    for (QWidget *w = ventana; w; w = w->parentWidget())
        if (auto *m = qobject_cast<QMainWindow *>(w))
            return m;
    // A modal window of its own still belongs to the program's main window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMainWindow *>(w); m && m->isVisible())
            return m;
    return nullptr;
}

} // namespace

void AvisaGrabado(QWidget *ventana, const QString &texto)
{
    if (QMainWindow *m = principalDe(ventana))
        m->statusBar()->showMessage(texto, MilisegundosAvisoGrabado);
}

} // namespace torvex::ui
