#pragma once

#include <QDateEdit>

class QLineEdit;

namespace torvex::ui {

// The date box of every window: "dd/mm/yyyy" with its calendar, typed as the
// masked date boxes are. A click selects the part clicked (day, month or
// year), so that the digits typed replace it and move on to the next part;
// coming back with Shift+Tab starts at the day, as Tab does; a separator
// typed where the box has already moved past one is passed over, so that
// "15/03/2026" and "15032026" give the same date; Tab and Shift+Tab leave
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
    QLineEdit *linea_;
};

} // namespace torvex::ui
