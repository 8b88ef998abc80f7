#include "platform/ui/ColoresControles.h"

#include "platform/ui/SideBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QString>
#include <QTabWidget>
#include <QWidget>

namespace torvex::ui {

bool ModoRemoto(const QString &opcion)
{
    // Compared as a number: an empty flag is not remote mode.
    bool ok = false;
    return opcion.trimmed().toDouble(&ok) == 1 && ok;
}

namespace {
// The parts of a grid or a side bar are theirs, not the window's.
bool dentroDeRejaOLateral(const QWidget *c, const QWidget *ventana)
{
    for (const QWidget *p = c->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const FlexGrid *>(p) || qobject_cast<const SideBar *>(p))
            return true;
    return false;
}
} // namespace

void CambiaFondoControles(QWidget *ventana)
{
    if (!ventana)
        return;
    const QColor claro(0xE0, 0xE0, 0xE0);
    const QColor oscuro(0xC0, 0xC0, 0xC0);
    const QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    for (QWidget *c : controles) {
        if (qobject_cast<FlexGrid *>(c) || qobject_cast<SideBar *>(c) || qobject_cast<QTabWidget *>(c))
            continue;
        if (dentroDeRejaOLateral(c, ventana))
            continue;
        const QPalette::ColorRole papel = c->backgroundRole();
        if (c->palette().color(papel) != claro)
            continue;
        QPalette p = c->palette();
        p.setColor(papel, oscuro);
        c->setPalette(p);
    }
}

} // namespace torvex::ui
