#include "programs/DRUMMETRIX/MonitorLlamadas.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTime>

namespace torvex::drummetrix {

MonitorLlamadas::MonitorLlamadas(const QString &carpeta, QObject *padre) : QObject(padre), vigia_(carpeta)
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        bandeja_ = new QSystemTrayIcon(qApp->style()->standardIcon(QStyle::SP_MessageBoxInformation), this);
        bandeja_->setToolTip(QStringLiteral("Llamadas"));
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Salir del lector TAPI"), qApp, &QApplication::quit);
        bandeja_->setContextMenu(menu);
        bandeja_->show();
    }
    reloj_.setInterval(500);
    connect(&reloj_, &QTimer::timeout, this, &MonitorLlamadas::Mira);
    reloj_.start();
}

void MonitorLlamadas::Mira()
{
    const std::optional<Llamada> l = vigia_.Comprueba();
    if (bandeja_)
        bandeja_->setToolTip(vigia_.Consejo());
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
