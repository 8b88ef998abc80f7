/*
 * Keeps a grey label glued to a panel. The constructor installs the label as the panel's event
 * filter, and each move, resize, show or hide then runs sigue(), which copies geometry, visibility
 * and stacking again.
 */
#include "documents/ventana/Sombra.h"

#include <QEvent>

namespace torvex::documents {

Sombra::Sombra(QWidget *panel, const QString &nombre, int dx, int dy)
    : QLabel(panel->parentWidget()), panel_(panel), dx_(dx), dy_(dy)
{
    setObjectName(nombre);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->installEventFilter(this);
    sigue();
}

bool Sombra::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == panel_) {
        switch (evento->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            sigue();
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(objeto, evento);
}

void Sombra::sigue()
{
    // The panel's parent owns the label, so it can outlive the panel; the QPointer is then null.
    if (!panel_)
        return;
    setGeometry(panel_->geometry().translated(dx_, dy_));
    // isVisibleTo tells whether the panel is hidden itself, not merely because its parent is not
    // shown yet.
    setVisible(panel_->isVisibleTo(parentWidget()));
    stackUnder(panel_);
}

} // namespace torvex::documents
