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
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !linea_->hasSelectedText())
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(o, e);
}

void CajaFecha::focusInEvent(QFocusEvent *e)
{
    QDateEdit::focusInEvent(e);
    // A date is typed from its day, whichever way the focus came.
    if (e->reason() == Qt::BacktabFocusReason)
        setSelectedSection(sectionAt(0));
}

void CajaFecha::keyPressEvent(QKeyEvent *e)
{
    const QString texto = e->text();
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
