#include "platform/ui/VigiaCifras.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TecleoCifra.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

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

const QString kCodigo = QStringLiteral("torvex-tipo-codigo");

// The code a box takes, and whether the user typed into it since it was
// last taken.
class EstadoCodigo : public QObject
{
public:
    EstadoCodigo(QLineEdit *caja, const TipoCodigo &t, BuscaCodigo b) : QObject(caja), tipo(t), busca(std::move(b))
    {
        setObjectName(kCodigo);
        connect(caja, &QLineEdit::textEdited, this, [this] { tecleado = true; });
    }
    TipoCodigo tipo;
    BuscaCodigo busca;
    bool tecleado = false;
    bool buscando = false;
    bool devuelta = false;
};

EstadoCodigo *codigoDe(const QObject *caja)
{
    if (!caja)
        return nullptr;
    return static_cast<EstadoCodigo *>(caja->findChild<QObject *>(kCodigo, Qt::FindDirectChildrenOnly));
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
    // One declaration a box: a figure is no code nor free text.
    delete codigoDe(caja);
    caja->setProperty(kTextoLibre, QVariant());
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
        e->tecleo.Rechazado();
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

void VigilaCodigo(QLineEdit *caja, const TipoCodigo &tipo, BuscaCodigo busca)
{
    if (!caja)
        return;
    delete estadoDe(caja);
    caja->setProperty(kTextoLibre, QVariant());
    qApp->installEventFilter(&VigiaCifras::instancia());
    if (EstadoCodigo *e = codigoDe(caja)) {
        e->tipo = tipo;
        e->busca = std::move(busca);
    } else {
        new EstadoCodigo(caja, tipo, std::move(busca));
    }
}

void OlvidaCifraYCodigo(QWidget *caja)
{
    delete estadoDe(caja);
    delete codigoDe(caja);
}

std::optional<TipoCodigo> CodigoDeCaja(const QWidget *caja)
{
    if (const EstadoCodigo *e = codigoDe(caja))
        return e->tipo;
    return std::nullopt;
}

bool AceptaCodigo(QLineEdit *caja)
{
    EstadoCodigo *e = codigoDe(caja);
    if (!e || e->buscando || !e->tecleado)
        return true;
    e->tecleado = false;
    const QString codigo = RellenaCodigo(caja->text(), e->tipo);
    if (codigo != caja->text())
        caja->setText(codigo);
    if (!e->busca)
        return true;
    // The lookup may close the window, and the box with it.
    const BuscaCodigo busca = e->busca;
    const QPointer<QLineEdit> viva(caja);
    e->buscando = true;
    const bool tomado = busca(codigo);
    if (!viva)
        return tomado;
    e->buscando = false;
    if (tomado)
        return true;
    // Still the user's to mend: leaving it again asks again.
    e->tecleado = true;
    e->devuelta = QApplication::focusWidget() != caja;
    caja->setFocus();
    caja->selectAll();
    return false;
}

bool CajasAdmitidas(QWidget *ventana)
{
    if (!ventana)
        return true;
    for (QLineEdit *caja : ventana->findChildren<QLineEdit *>())
        if (!AceptaCaja(caja) || !AceptaCodigo(caja))
            return false;
    return true;
}

void VigiaCifras::notaPulsado(Qt::FocusReason razon)
{
    pulsado_ = razon == Qt::MouseFocusReason;
    // The press that moved the focus is delivered right after, in the same
    // turn of the event loop.
    if (pulsado_)
        QTimer::singleShot(0, this, [this] { pulsado_ = false; });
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
        return boton && caja && (estadoDe(caja) || codigoDe(caja)) && boton->window() == caja->window()
               && (!AceptaCaja(caja) || !AceptaCodigo(caja));
    }
    case QEvent::KeyPress:
    case QEvent::FocusOut:
    case QEvent::FocusIn:
        break;
    default:
        return false;
    }
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    // Not for a message or a list over the window: the box is still being
    // typed in.
    const auto porEncima = [evento] {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(evento)->reason();
        return r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason;
    };
    if (EstadoCodigo *c = caja ? codigoDe(caja) : nullptr) {
        switch (tipo) {
        case QEvent::FocusIn:
            qApp->installEventFilter(this);
            // Back from its refusal, what was typed is still to be taken.
            if (!porEncima() && !std::exchange(c->devuelta, false))
                c->tecleado = false;
            return false;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent *>(evento)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Filled out and looked up before the window hears the key.
                return !AceptaCodigo(caja);
            default:
                return false;
            }
        default:
            if (porEncima() || AceptaCodigo(caja))
                return false;
            notaPulsado(static_cast<QFocusEvent *>(evento)->reason());
            return true;
        }
    }
    EstadoCifra *e = caja ? estadoDe(caja) : nullptr;
    if (!e)
        return false;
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
            if (tecla->matches(QKeySequence::Paste)) {
                e->tecleo.NotaPegado(QApplication::clipboard()->text());
                return false;
            }
            // The thousands key types the decimal separator, as one key
            // the box takes.
            if (const QString t = TeclaDeCifra(tecla->text(), e->tipo); t != tecla->text()) {
                QKeyEvent decimal(QEvent::KeyPress, t == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period,
                                  tecla->modifiers(), t, tecla->isAutoRepeat(), ushort(tecla->count()));
                QApplication::sendEvent(caja, &decimal);
                return true;
            }
            e->tecleo.NotaTecla(tecla);
            return false;
        }
    }
    default: {
        if (porEncima() || AceptaCaja(caja))
            return false;
        // Refused, the window does not hear the box was left, nor is the
        // click that left it a click.
        notaPulsado(static_cast<QFocusEvent *>(evento)->reason());
        return true;
    }
    }
}

} // namespace torvex::ui
