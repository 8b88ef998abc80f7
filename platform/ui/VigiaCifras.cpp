#include "platform/ui/VigiaCifras.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TecleoCifra.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace torvex::ui {

namespace {

const QString kEstado = QStringLiteral("torvex-tipo-cifra");

// What the box takes and what the user typed into it.
class EstadoCifra : public QObject
{
public:
    EstadoCifra(QLineEdit *caja, const TipoCifra &t) : QObject(caja), tipo(t), tecleo(caja) { setObjectName(kEstado); }
    TipoCifra tipo;
    TecleoCifra tecleo;
    bool avisando = false;
    // Sent back into the box by its refusal: the focus that comes back
    // finds the typing as it was.
    bool devuelta = false;
};

EstadoCifra *estadoDe(const QObject *caja)
{
    if (!caja)
        return nullptr;
    return static_cast<EstadoCifra *>(caja->findChild<QObject *>(kEstado, Qt::FindDirectChildrenOnly));
}

} // namespace

VigiaCifras::VigiaCifras()
{
    qApp->installEventFilter(this);
}

VigiaCifras &VigiaCifras::instancia()
{
    // Made with the application and gone with it.
    static VigiaCifras *vigia = [] {
        auto *v = new VigiaCifras;
        v->setParent(qApp);
        return v;
    }();
    return *vigia;
}

void LeeComo(QLineEdit *caja, const TipoCifra &tipo)
{
    if (!caja)
        return;
    // Before every filter the window installed on the application so far.
    qApp->installEventFilter(&VigiaCifras::instancia());
    if (EstadoCifra *e = estadoDe(caja))
        e->tipo = tipo;
    else
        new EstadoCifra(caja, tipo);
}

std::optional<TipoCifra> TipoDeCaja(const QWidget *caja)
{
    if (const EstadoCifra *e = estadoDe(caja))
        return e->tipo;
    return std::nullopt;
}

bool AceptaCaja(QLineEdit *caja)
{
    EstadoCifra *e = estadoDe(caja);
    if (!e || e->avisando)
        return true;
    const QString texto = e->tecleo.Texto();
    if (const QString motivo = e->tecleo.Motivo(e->tipo); !motivo.isEmpty()) {
        {
            const QScopedValueRollback<bool> aviso(e->avisando, true);
            dialogos().MsgBox(motivo, vbOKOnly | vbExclamation);
        }
        // The typing stays, to be mended where it is wrong or typed over.
        e->devuelta = QApplication::focusWidget() != caja;
        caja->setFocus();
        caja->selectAll();
        return false;
    }
    const bool tecleada = e->tecleo.Pendiente();
    e->tecleo.Tomado();
    // Typed short or with blanks, a date is written as every date is.
    if (tecleada && e->tipo.clase == TipoCifra::Clase::Fecha && !e->tipo.diaYMes)
        if (const QDate d = LeeFechaTecleada(texto); d.isValid() && FormateaFecha(d) != texto)
            caja->setText(FormateaFecha(d));
    return true;
}

bool CajasAdmitidas(QWidget *ventana)
{
    if (!ventana)
        return true;
    for (QLineEdit *caja : ventana->findChildren<QLineEdit *>())
        if (!AceptaCaja(caja))
            return false;
    return true;
}

bool VigiaCifras::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press of a click whose focus a box refused is the refusal's,
        // and so is its release; any other press starts a click of its own.
        soltado_ = std::exchange(pulsado_, false) && objeto->isWidgetType() ? static_cast<QWidget *>(objeto) : nullptr;
        return soltado_ != nullptr;
    case QEvent::MouseButtonRelease:
        if (!soltado_ || !objeto->isWidgetType()
            || (objeto != soltado_ && !soltado_->isAncestorOf(static_cast<QWidget *>(objeto))))
            return false;
        soltado_.clear();
        return true;
    case QEvent::Shortcut: {
        // A button's shortcut clicks it from the box, which is not left: the
        // box is judged first, and refused, the button is not called.
        auto *boton = qobject_cast<QAbstractButton *>(objeto);
        auto *caja = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return boton && caja && estadoDe(caja) && boton->window() == caja->window() && !AceptaCaja(caja);
    }
    case QEvent::KeyPress:
    case QEvent::FocusOut:
    case QEvent::FocusIn:
        break;
    default:
        return false;
    }
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    EstadoCifra *e = caja ? estadoDe(caja) : nullptr;
    if (!e)
        return false;
    // Not for a message or a list over the window: the box is still being
    // typed in.
    const auto porEncima = [evento] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        return r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason;
    };
    switch (tipo) {
    case QEvent::FocusIn:
        // The windows' own filters on the application may have come since:
        // this one goes before them again, for the keys about to be typed.
        qApp->installEventFilter(this);
        // Entered anew, the keys typed start again; back from its refusal,
        // what was typed is still the box's.
        if (!porEncima() && !std::exchange(e->devuelta, false))
            e->tecleo.Empieza();
        return false;
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        switch (tecla->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Refused, the key does not move on, nor reaches the window.
            return !AceptaCaja(caja);
        default:
            e->tecleo.NotaTecla(tecla);
            return false;
        }
    }
    default: {
        if (porEncima() || AceptaCaja(caja))
            return false;
        // Refused, the window does not hear the box was left, nor is the
        // click that left it a click.
        pulsado_ = static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason;
        return true;
    }
    }
}

} // namespace torvex::ui
