#include "platform/ui/VigiaFecha.h"

#include "platform/ui/Formats.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace torvex::ui {

VigiaFecha::VigiaFecha(QLineEdit *caja) : QObject(caja), caja_(caja)
{
    connect(caja, &QLineEdit::textEdited, this, [this] {
        tecleado_ = caja_->text();
        hayTecleo_ = true;
    });
}

void VigiaFecha::Vigila(QLineEdit *caja)
{
    if (!caja)
        return;
    VigiaFecha *vigia = caja->findChild<VigiaFecha *>(QString(), Qt::FindDirectChildrenOnly);
    if (!vigia)
        vigia = new VigiaFecha(caja);
    // Installed again, it goes before the filters installed since.
    caja->removeEventFilter(vigia);
    caja->installEventFilter(vigia);
}

bool VigiaFecha::Acepta()
{
    if (!hayTecleo_ || avisando_ || caja_->text() != tecleado_)
        return true;
    // As the box shows it, blanks included: what the user sees is named.
    const QString texto = caja_->displayText();
    bool vale = false;
    {
        const QScopedValueRollback<bool> aviso(avisando_, true);
        vale = AdmiteFecha(texto);
    }
    if (!vale) {
        // The typing stays, to be mended where it is wrong.
        caja_->setFocus();
        caja_->setCursorPosition(0);
        return false;
    }
    hayTecleo_ = false;
    // Typed with blanks, it is written as every date is.
    if (const QDate d = LeeFechaTecleada(texto); d.isValid() && FormateaFecha(d) != texto)
        caja_->setText(FormateaFecha(d));
    return true;
}

bool VigiaFecha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != caja_)
        return false;
    switch (evento->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Refused, the key does not move on.
            return !Acepta();
        default:
            break;
        }
        break;
    case QEvent::FocusOut: {
        // Not for a message or a list over the window: the box is still being typed in.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            Acepta();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace torvex::ui
