#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QFrame;
class QTimer;

namespace torvex::session {

// The support window: the supplier's technical and sales contacts. It
// closes itself after ten seconds or on a double click on its background or
// on the contacts picture.
class HOTLINE : public QWidget
{
    Q_OBJECT
public:
    explicit HOTLINE(QWidget *padre = nullptr);

    // The name of the running program as the window tests it; empty: the
    // executable's own.
    static QString NombrePrograma;
    // The main window's logo pictures: as normally shown and lit.
    static QPixmap &LuzApagada();
    static QPixmap &LuzEncendida();

    QTimer *Timer1() const { return timer1_; }
    bool LogoEncendido() const { return encendido_; }

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    static QString programa();
    void luz(bool encendida);

    QTimer *timer1_;
    QFrame *bajo_;
    QLabel *picture3_;
    QLabel *imgob_;
    bool encendido_ = false;
};

} // namespace torvex::session
