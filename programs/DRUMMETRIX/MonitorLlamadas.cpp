#include "programs/DRUMMETRIX/MonitorLlamadas.h"

#include "platform/core/Reloj.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QStyle>
#include <QTime>

namespace torvex::drummetrix {

MonitorLlamadas::MonitorLlamadas(const QString &carpeta, QObject *padre) : QObject(padre), vigia_(carpeta)
{
    menu_.setObjectName(QStringLiteral("mFile"));
    QAction *salir = menu_.addAction(QStringLiteral("Salir del lector TAPI"), qApp, &QApplication::quit);
    salir->setObjectName(QStringLiteral("mExit"));
    consejoBandeja_ = QStringLiteral("Llamadas");
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        bandeja_ = new QSystemTrayIcon(qApp->style()->standardIcon(QStyle::SP_MessageBoxInformation), this);
        bandeja_->setToolTip(consejoBandeja_);
        connect(bandeja_, &QSystemTrayIcon::activated, this, &MonitorLlamadas::PulsaIcono);
        bandeja_->show();
    }
    reloj_.setInterval(500);
    connect(&reloj_, &QTimer::timeout, this, &MonitorLlamadas::Mira);
    reloj_.start();
}

QString MonitorLlamadas::ConsejoActivo(const QTime &ahora)
{
    return ahora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" Atomatización TAPI activo");
}

void MonitorLlamadas::PulsaIcono(QSystemTrayIcon::ActivationReason motivo)
{
    if (motivo == QSystemTrayIcon::Trigger)
        menu_.popup(QCursor::pos());
}

void MonitorLlamadas::Mira()
{
    const std::optional<Llamada> l = vigia_.Comprueba();
    consejoBandeja_ = vigia_.Consejo() + u'\n' + ConsejoActivo(Ahora().time());
    if (bandeja_)
        bandeja_->setToolTip(consejoBandeja_);
    if (!l)
        return;
    const QString texto = VigiaLlamadas::Mensaje(*l);
    if (mensaje_) {
        mensaje_->setText(texto);
        mensaje_->raise();
        return;
    }
    mensaje_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("DRUMMETRIX"), texto, QMessageBox::Ok);
    mensaje_->setObjectName(QStringLiteral("MensajeLlamada"));
    mensaje_->setAttribute(Qt::WA_DeleteOnClose);
    mensaje_->setModal(false);
    mensaje_->show();
}

} // namespace torvex::drummetrix
