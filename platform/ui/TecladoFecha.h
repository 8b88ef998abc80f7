#pragma once

#include <QObject>

class QDateEdit;
class QLineEdit;

namespace torvex::ui {

// A date box that takes typing as the masked date boxes of the other windows
// do: a click selects the part clicked (day, month or year), so that the
// digits typed replace it and move on to the next part, and a separator
// typed where the box has already moved past one is passed over, so that
// "15/03/2026" and "15032026" give the same date. A day the month shown
// lacks ("31" over February) is kept for the month and year typed after it,
// the box showing the month's last day meanwhile. The calendar stays.
class TecladoFecha : public QObject
{
    Q_OBJECT
public:
    // The box keeps it for as long as it lives.
    static void Instala(QDateEdit *caja);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TecladoFecha(QDateEdit *caja, QLineEdit *linea);
    // The day typed, once the month and year typed after it have it.
    void ponDiaPendiente();

    QDateEdit *caja_;
    QLineEdit *linea_;
    QString dia_;         // the day's digits typed so far
    int pendiente_ = 0;   // a day typed that the month shown lacks
    bool reenviando_ = false;
};

} // namespace torvex::ui
