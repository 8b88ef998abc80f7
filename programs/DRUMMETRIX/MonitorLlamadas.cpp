/*
 * Watches for incoming calls on a timer and shows each one in a message box that does not block
 * the program. The constructor builds the menu first, then shows a tray icon or, on a desktop
 * without a tray, a small window with the same entries as buttons. Each tick asks the watcher for
 * a call, refreshes the status text on whichever of the two exists, and creates or updates the
 * message. Leaving by the menu, a button or the window's frame goes through the same exit action.
 */
#include "programs/DRUMMETRIX/MonitorLlamadas.h"

#include "platform/core/Reloj.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QStyle>
#include <QTime>

namespace torvex::drummetrix {

namespace {

// Closed by its frame, the window ends the monitor, as the menu's exit does.
class VentanaMonitor : public QWidget
{
public:
    explicit VentanaMonitor(QAction *salir) : salir_(salir) {}

protected:
    void closeEvent(QCloseEvent *e) override
    {
        // The program's quit closes its windows too: this one then just goes.
        if (!saliendo_) {
            // Set before the trigger, because quitting can come back into closeEvent while the
            // trigger is still running and would otherwise start the exit again.
            saliendo_ = true;
            salir_->trigger();
        }
        e->accept();
    }

private:
    QAction *salir_;
    bool saliendo_ = false;
};

} // namespace

MonitorLlamadas::MonitorLlamadas(const QString &carpeta, QObject *padre) : QObject(padre), vigia_(carpeta)
{
    menu_.setObjectName(QStringLiteral("mFile"));
    QAction *salir = menu_.addAction(QStringLiteral("Salir del lector TAPI"), qApp, &QApplication::quit);
    salir->setObjectName(QStringLiteral("mExit"));
    // Needs a value before the branch below, since both the icon and the window show it before the
    // first tick.
    consejoBandeja_ = QStringLiteral("Llamadas");
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        bandeja_ = new QSystemTrayIcon(qApp->style()->standardIcon(QStyle::SP_MessageBoxInformation), this);
        bandeja_->setToolTip(consejoBandeja_);
        connect(bandeja_, &QSystemTrayIcon::activated, this, &MonitorLlamadas::PulsaIcono);
        bandeja_->show();
    } else {
        creaVentana();
    }
    reloj_.setInterval(500);
    connect(&reloj_, &QTimer::timeout, this, &MonitorLlamadas::Mira);
    reloj_.start();
}

void MonitorLlamadas::creaVentana()
{
    // The last menu entry is taken as the exit, so an entry added after it would become what
    // closing the window triggers.
    QAction *salir = menu_.actions().constLast();
    ventana_ = std::make_unique<VentanaMonitor>(salir);
    ventana_->setObjectName(QStringLiteral("VentanaLlamadas"));
    ventana_->setWindowTitle(QStringLiteral("DRUMMETRIX - Llamadas"));
    auto *l = new QVBoxLayout(ventana_.get());
    consejoVentana_ = new QLabel(consejoBandeja_, ventana_.get());
    consejoVentana_->setObjectName(QStringLiteral("Consejo"));
    l->addWidget(consejoVentana_);
    // One button per entry of the icon's menu, under the entry's own name.
    for (QAction *a : menu_.actions()) {
        auto *b = new QPushButton(a->text(), ventana_.get());
        b->setObjectName(a->objectName());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        l->addWidget(b);
    }
    ventana_->show();
}

QString MonitorLlamadas::ConsejoActivo(const QTime &ahora)
{
    return ahora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" Atomatización TAPI activo");
}

void MonitorLlamadas::PulsaIcono(QSystemTrayIcon::ActivationReason motivo)
{
    // Only a plain click opens the menu; other kinds of activation are ignored.
    if (motivo == QSystemTrayIcon::Trigger)
        menu_.popup(QCursor::pos());
}

void MonitorLlamadas::Mira()
{
    const std::optional<Llamada> l = vigia_.Comprueba();
    consejoBandeja_ = vigia_.Consejo() + u'\n' + ConsejoActivo(Ahora().time());
    if (bandeja_)
        bandeja_->setToolTip(consejoBandeja_);
    if (consejoVentana_)
        consejoVentana_->setText(consejoBandeja_);
    // Without a new call, a message already on screen stays as it is.
    if (!l)
        return;
    const QString texto = VigiaLlamadas::Mensaje(*l);
    // A call that arrives while the message is open replaces its text, so boxes do not pile up.
    if (mensaje_) {
        mensaje_->setText(texto);
        mensaje_->raise();
        return;
    }
    mensaje_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("DRUMMETRIX"), texto, QMessageBox::Ok);
    mensaje_->setObjectName(QStringLiteral("MensajeLlamada"));
    // The box deletes itself when closed, and the test of mensaje_ above relies on the pointer
    // reading null from then on.
    mensaje_->setAttribute(Qt::WA_DeleteOnClose);
    // Neither modal nor run with its own loop: Mira returns at once and the timer goes on checking
    // for calls.
    mensaje_->setModal(false);
    mensaje_->show();
}

} // namespace torvex::drummetrix
