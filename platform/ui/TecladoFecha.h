#pragma once

#include <QObject>

class QDateEdit;
class QLineEdit;

namespace torvex::ui {

// A date box that takes typing as the masked date boxes of the other windows
// do: a click selects the part clicked (day, month or year), so that the
// digits typed replace it and move on to the next part, and a separator
// typed where the box has already moved past one is passed over, so that
// "15/03/2026" and "15032026" give the same date. The calendar stays.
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

    QDateEdit *caja_;
    QLineEdit *linea_;
};

} // namespace torvex::ui
