#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace torvex::ui {

// The check of a line box where a date is typed (masked "99/99/9999;_" or
// free text), as the date boxes make it: left by Tab, Shift+Tab, Enter or a
// click elsewhere with a day, month or year that is none, the box refuses it
// naming it (AdmiteFecha) and keeps what was typed and the focus. Only what
// the user typed is judged, not what the window put in the box. An empty box
// passes; a date typed with blanks ("1_/3_/2026") is written out whole.
class VigiaFecha : public QObject
{
    Q_OBJECT
public:
    // Watches the box for as long as it lives. Call it once the window has
    // installed its own filters on the box: this one must see the keys first.
    static void Vigila(QLineEdit *caja);

    // Whether what the box holds is a date or nothing; else the user is told,
    // the box keeps the typing and the focus, and false.
    bool Acepta();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit VigiaFecha(QLineEdit *caja);

    QLineEdit *caja_;
    // The text as the user's last key left it: a box the window has filled
    // since holds another.
    QString tecleado_;
    bool hayTecleo_ = false;
    bool avisando_ = false;
};

} // namespace torvex::ui
