#include "platform/ui/TecladoFecha.h"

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

bool TecladoFecha::eventFilter(QObject *o, QEvent *e)
{
    // The press has put the cursor in the part clicked; selecting that part
    // makes the next digit replace it instead of being refused.
    if (o == linea_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !linea_->hasSelectedText()) {
        caja_->setSelectedSection(caja_->currentSection());
        return false;
    }
    if ((o == caja_ || o == linea_) && e->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(e)->text();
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
