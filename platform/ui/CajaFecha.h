#pragma once

#include <QDateEdit>

class QLineEdit;

namespace torvex::ui {

// The date box of every window: "dd/mm/yyyy" with its calendar, typed as the
// masked date boxes are. A click selects the part clicked (day, month or
// year), so that the digits typed replace it and move on to the next part;
// coming back with Shift+Tab starts at the day, as Tab does; a separator
// typed where the box has already moved past one is passed over, so that
// "15/03/2026" and "15032026" give the same date; a day the month shown
// lacks ("31" over February) is kept for the month and year typed after it,
// the box showing the month's last day meanwhile; Tab and Shift+Tab leave
// the box from any part, as they leave every other box. What is typed is
// read as every date text is (a year of two digits is this century's or the
// last's), and is the date or nothing: a day, month or year that is none
// ("99/07/2026", "31/02/2026") is refused as the box is left, naming it, the
// box back at the date it had and the focus kept in it.
class CajaFecha : public QDateEdit
{
    Q_OBJECT
public:
    explicit CajaFecha(QWidget *padre = nullptr);

    // Whether what was typed since the box took the focus is a date (then the
    // box holds it); else the user is told, the box shows the date it had,
    // its day selected, and false. Leaving the box asks it; so does a grid
    // whose cell edit it is.
    bool AceptaTecleo();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    // The day typed, once the month and year typed after it have it.
    void ponDiaPendiente();

    QLineEdit *linea_;
    QString dia_;       // the day's digits typed so far
    int pendiente_ = 0; // a day typed that the month shown lacks
    // The digits and separators typed from one part on, and the date the
    // box held before: the box shows what it can of them, this says what
    // they are.
    QString tecleo_;
    Section desde_ = DaySection;
    QDate previa_;
    bool enTecla_ = false; // while a key typed is handled
};

} // namespace torvex::ui
