#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace torvex::ui {

// What a window shows while it waits for another workstation: a strip
// along its top ("AvisoEspera") saying what it waits for and, when the wait
// may be given up, a button to stop waiting ("DejaDeEsperar"). Meanwhile
// the window goes on painting and its timers run, but it does not close,
// and nothing of the program takes the user's keys or clicks but that
// button. Gone when it goes.
class AvisoEspera : public QObject
{
public:
    AvisoEspera(QWidget *ventana, bool conBoton);
    ~AvisoEspera() override;
    AvisoEspera(const AvisoEspera &) = delete;
    AvisoEspera &operator=(const AvisoEspera &) = delete;

    // Shows `texto` and turns the program's events once; false once the
    // user pressed the button.
    bool Muestra(const QString &texto);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<QWidget> ventana_;
    QPointer<QLabel> etiqueta_;
    QPointer<QPushButton> boton_;
    bool conBoton_;
    bool dejado_ = false;
    bool filtrando_ = false;
};

} // namespace torvex::ui
