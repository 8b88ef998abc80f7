#pragma once

#include "programs/DRUMMETRIX/VigiaLlamadas.h"

#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

class QLabel;
class QWidget;

namespace torvex::drummetrix {

// The watch every half second, the tray icon when the desktop has a tray (a
// small window of its own with the same menu where it has none, so that the
// monitor can always be closed), and one message per call: a call that comes while the last message is
// still open replaces its text instead of stacking a second box. What the
// icon shows and does is here too, so that tests drive it without a tray.
class MonitorLlamadas : public QObject
{
    Q_OBJECT
public:
    explicit MonitorLlamadas(const QString &carpeta, QObject *padre = nullptr);

    void Mira(); // one tick of the watch
    QMessageBox *Mensaje() const { return mensaje_; }
    QString Consejo() const { return vigia_.Consejo(); }

    // The icon's tip after the last look: the last call's time and, below it,
    // what the mouse over the icon shows, "hh:mm:ss Atomatización TAPI
    // activo" (the desktop tells no hover over a tray icon, so both stay, the
    // time renewed at every look).
    QString ConsejoBandeja() const { return consejoBandeja_; }
    static QString ConsejoActivo(const QTime &ahora);
    // A click on the icon: the left button opens the menu where the pointer
    // is, the right one does nothing more.
    void PulsaIcono(QSystemTrayIcon::ActivationReason motivo);
    QMenu *Menu() { return &menu_; }
    // The window that stands for the icon where the desktop has no tray;
    // null where it has one.
    QWidget *Ventana() const { return ventana_.get(); }

private:
    VigiaLlamadas vigia_;
    QTimer reloj_;
    QPointer<QMessageBox> mensaje_;
    QMenu menu_;
    QString consejoBandeja_;
    QSystemTrayIcon *bandeja_ = nullptr;
    std::unique_ptr<QWidget> ventana_;
    QLabel *consejoVentana_ = nullptr;

    void creaVentana();
};

} // namespace torvex::drummetrix
