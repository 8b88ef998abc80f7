/*
 * Puts a small frameless notice on the screen before its constructor returns. FRes makes one
 * without a parent and deletes it once its window is filled.
 */
#include "programs/SULVANE/FWait.h"

#include "programs/SULVANE/FMain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace torvex::sulvane {

FWait::FWait(QWidget *padre) : QWidget(padre, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FWait"));
    auto *icono = new QLabel(this);
    icono->setObjectName(QStringLiteral("Picture2"));
    icono->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(16, 16));
    auto *panel = new QLabel(QStringLiteral("Leyendo archivos, por favor, espere...."), this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    QFont f = panel->font();
    f.setBold(true);
    panel->setFont(f);
    auto *capas = new QHBoxLayout(this);
    capas->addWidget(icono);
    capas->addWidget(panel, 1);
    resize(292, 25);
    CentraFormulario(this);
    show();
    repaint();
    // Lets the window system's pending events through so that the notice appears, but holds back
    // clicks and keys, which could otherwise reach a window still being built.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace torvex::sulvane
