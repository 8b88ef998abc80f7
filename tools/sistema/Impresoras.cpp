/*
 * Shows the printers as icons, marks the one now in use and emits Elegida with the name of the one
 * clicked. Everything is set up in the constructor, which reads the printer list once; the caller
 * must connect to Elegida before the user can click, and stores the choice itself, since nothing
 * is saved here.
 */
#include "tools/sistema/Impresoras.h"

#include "platform/report/Impresoras.h"
#include "platform/ui/Formats.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace torvex::tools {

// The document kind appears in the caption only; it isn't sent back with the signal, so the caller
// has to remember which kind it asked about.
Impresoras::Impresoras(const QString &documento, const QString &actual, QWidget *padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("Impresoras"));
    setWindowTitle(QStringLiteral("Selección de Impresora para ") + documento.trimmed());
    ListView1_ = new QListWidget(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setViewMode(QListView::IconMode);
    ListView1_->setIconSize(QSize(32, 32));
    ListView1_->setResizeMode(QListView::Adjust);
    StatusBar1_ = new QStatusBar(this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(ListView1_, 1);
    todo->addWidget(StatusBar1_);

    const QIcon impresora = style()->standardIcon(QStyle::SP_ComputerIcon);
    const QIcon elegida = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QStringList nombres = report::impresoras().Nombres();
    for (const QString &n : nombres) {
        // Giving the list as parent both adds the item and hands over its ownership.
        auto *item = new QListWidgetItem(impresora, n, ListView1_);
        // Only the very name, letter case included, is the current printer.
        if (n == actual.trimmed()) {
            item->setIcon(elegida);
            item->setSelected(true);
        }
    }
    // With no printer there is nothing to choose: the chooser says why.
    if (nombres.isEmpty())
        StatusBar1_->showMessage(QStringLiteral("No hay ninguna impresora instalada en este equipo."));
    // Marking the current printer above emits nothing; only a real click does, even on the printer
    // already in use.
    connect(ListView1_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        emit Elegida(item->text());
        close();
    });

    resize(ui::TwipsAPixeles(6000), ui::TwipsAPixeles(4000, Qt::Vertical));
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        // The screen's own origin is added because it need not be 0. On a screen 1920 wide at x =
        // 0, a window 400 wide goes to x = 760.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

} // namespace torvex::tools
