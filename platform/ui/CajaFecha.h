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
// the box from any part, as they leave every other box.
class CajaFecha : public QDateEdit
{
    Q_OBJECT
public:
    explicit CajaFecha(QWidget *padre = nullptr);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    // The day typed, once the month and year typed after it have it.
    void ponDiaPendiente();

    QLineEdit *linea_;
    QString dia_;       // the day's digits typed so far
    int pendiente_ = 0; // a day typed that the month shown lacks
};

} // namespace torvex::ui
