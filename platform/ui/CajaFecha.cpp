#include "platform/ui/CajaFecha.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace torvex::ui {

CajaFecha::CajaFecha(QWidget *padre) : QDateEdit(padre), linea_(lineEdit())
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    linea_->installEventFilter(this);
}

bool CajaFecha::eventFilter(QObject *o, QEvent *e)
{
    // The press has put the cursor in the part clicked; selecting that part
    // makes the next digit replace it instead of being refused.
    if (o == linea_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !linea_->hasSelectedText()) {
        setSelectedSection(currentSection());
        dia_.clear();
        pendiente_ = 0;
    }
    return QDateEdit::eventFilter(o, e);
}

void CajaFecha::ponDiaPendiente()
{
    const QDate d = date();
    if (!pendiente_ || !QDate::isValid(d.year(), d.month(), pendiente_))
        return;
    const Section parte = currentSection();
    setDate(QDate(d.year(), d.month(), pendiente_));
    pendiente_ = 0;
    setSelectedSection(parte);
}

void CajaFecha::focusInEvent(QFocusEvent *e)
{
    dia_.clear();
    pendiente_ = 0;
    QDateEdit::focusInEvent(e);
    // A date is typed from its day, whichever way the focus came.
    if (e->reason() == Qt::BacktabFocusReason)
        setSelectedSection(sectionAt(0));
}

void CajaFecha::keyPressEvent(QKeyEvent *e)
{
    const QString texto = e->text();
    const bool cifra = texto.size() == 1 && texto[0].isDigit();
    if (currentSection() != DaySection)
        dia_.clear();
    if (cifra && currentSection() == DaySection) {
        dia_ += texto;
        const QDate d = date();
        const int dia = dia_.toInt();
        // A 3 over February would be taken as the whole day: it waits for
        // the digit after it, as over a longer month.
        if (dia_.size() == 1 && dia == 3 && d.daysInMonth() < 30) {
            setDate(QDate(d.year(), d.month(), 3));
            setSelectedSection(DaySection);
            e->accept();
            return;
        }
        if (dia_.size() == 2 && dia > d.daysInMonth() && dia <= 31) {
            // The box would refuse it: the month's last day shown, the day
            // kept, and the month next, as after a whole day.
            dia_.clear();
            pendiente_ = dia;
            setDate(QDate(d.year(), d.month(), d.daysInMonth()));
            setSelectedSection(MonthSection);
            e->accept();
            return;
        }
        if (dia_.size() >= 2)
            dia_.clear();
    }
    // The 3 kept waiting is the whole day when a separator follows it.
    if (dia_.size() == 1 && currentSection() == DaySection && texto.size() == 1 &&
        QStringLiteral("/-.").contains(texto[0])) {
        dia_.clear();
        setSelectedSection(MonthSection);
        e->accept();
        return;
    }
    // The month or year typed after such a day: once the part is whole, the
    // day goes in if that month has it.
    if (pendiente_ && cifra) {
        const Section antes = currentSection();
        QDateEdit::keyPressEvent(e);
        if (currentSection() != antes || linea_->cursorPosition() >= linea_->text().size())
            ponDiaPendiente();
        return;
    }
    if (texto.size() == 1 && QStringLiteral("/-.").contains(texto[0])) {
        const int donde = linea_->hasSelectedText() ? linea_->selectionStart() : linea_->cursorPosition();
        // Right after a separator: the full part before it moved the box on.
        if (donde > 0 && donde <= linea_->text().size() && !linea_->text().at(donde - 1).isDigit()) {
            e->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(e);
}

bool CajaFecha::focusNextPrevChild(bool siguiente)
{
    // Not from part to part: a day typed alone and Tab go on to the next box.
    return QWidget::focusNextPrevChild(siguiente);
}

} // namespace torvex::ui
