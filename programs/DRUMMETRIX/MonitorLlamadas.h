#pragma once

#include "programs/DRUMMETRIX/VigiaLlamadas.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QMessageBox>
class QSystemTrayIcon;

namespace torvex::drummetrix {

// The watch every half second, the tray icon when the desktop has a tray,
// and one message per call: a call that comes while the last message is
// still open replaces its text instead of stacking a second box.
class MonitorLlamadas : public QObject
{
    Q_OBJECT
public:
    explicit MonitorLlamadas(const QString &carpeta, QObject *padre = nullptr);

    void Mira(); // one tick of the watch
    QMessageBox *Mensaje() const { return mensaje_; }
    QString Consejo() const { return vigia_.Consejo(); }

private:
    VigiaLlamadas vigia_;
    QTimer reloj_;
    QPointer<QMessageBox> mensaje_;
    QSystemTrayIcon *bandeja_ = nullptr;
};

} // namespace torvex::drummetrix
