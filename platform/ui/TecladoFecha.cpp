#include "platform/ui/TecladoFecha.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace torvex::ui {

void TecladoFecha::Instala(QDateEdit *caja)
{
    if (auto *linea = caja ? caja->findChild<QLineEdit *>() : nullptr)
        new TecladoFecha(caja, linea);
}

TecladoFecha::TecladoFecha(QDateEdit *caja, QLineEdit *linea) : QObject(caja), caja_(caja), linea_(linea)
{
    linea_->installEventFilter(this);
    caja_->installEventFilter(this);
}

void TecladoFecha::ponDiaPendiente()
{
    const QDate d = caja_->date();
    if (!pendiente_ || !QDate::isValid(d.year(), d.month(), pendiente_))
        return;
    const QDateTimeEdit::Section parte = caja_->currentSection();
    caja_->setDate(QDate(d.year(), d.month(), pendiente_));
    pendiente_ = 0;
    caja_->setSelectedSection(parte);
}

bool TecladoFecha::eventFilter(QObject *o, QEvent *e)
{
    // The press has put the cursor in the part clicked; selecting that part
    // makes the next digit replace it instead of being refused.
    if (o == linea_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !linea_->hasSelectedText()) {
        caja_->setSelectedSection(caja_->currentSection());
        dia_.clear();
        pendiente_ = 0;
        return false;
    }
    if ((o == caja_ || o == linea_) && e->type() == QEvent::FocusOut) {
        dia_.clear();
        pendiente_ = 0;
    }
    if ((o == caja_ || o == linea_) && e->type() == QEvent::KeyPress && !reenviando_) {
        const QString texto = static_cast<QKeyEvent *>(e)->text();
        const bool cifra = texto.size() == 1 && texto[0].isDigit();
        if (caja_->currentSection() != QDateTimeEdit::DaySection)
            dia_.clear();
        if (cifra && caja_->currentSection() == QDateTimeEdit::DaySection) {
            dia_ += texto;
            const QDate d = caja_->date();
            const int dia = dia_.toInt();
            // A 3 over February would be taken as the whole day: it waits for
            // the digit after it, as over a longer month.
            if (dia_.size() == 1 && dia == 3 && d.daysInMonth() < 30) {
                caja_->setDate(QDate(d.year(), d.month(), 3));
                caja_->setSelectedSection(QDateTimeEdit::DaySection);
                return true;
            }
            if (dia_.size() == 2 && dia > d.daysInMonth() && dia <= 31) {
                // The box would refuse it: the month's last day shown, the
                // day kept, and the month next, as after a whole day.
                dia_.clear();
                pendiente_ = dia;
                caja_->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
                caja_->setSelectedSection(QDateTimeEdit::MonthSection);
                return true;
            }
            if (dia_.size() >= 2)
                dia_.clear();
        }
        // The month or year typed after such a day: once the part is whole,
        // the day goes in if that month has it.
        if (pendiente_ && cifra) {
            const QDateTimeEdit::Section antes = caja_->currentSection();
            reenviando_ = true;
            QCoreApplication::sendEvent(o, e);
            reenviando_ = false;
            if (caja_->currentSection() != antes || linea_->cursorPosition() >= linea_->text().size())
                ponDiaPendiente();
            return true;
        }
        if (texto.size() == 1 && QStringLiteral("/-.").contains(texto[0])) {
            const int donde = linea_->hasSelectedText() ? linea_->selectionStart() : linea_->cursorPosition();
            // Right after a separator: the full part before it moved the box on.
            if (donde > 0 && donde <= linea_->text().size() && !linea_->text().at(donde - 1).isDigit())
                return true;
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace torvex::ui
