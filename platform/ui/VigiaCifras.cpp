#include "platform/ui/VigiaCifras.h"

#include "platform/ui/Dialogos.h"
#include "platform/ui/Formats.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace torvex::ui {

namespace {

const QString kEstado = QStringLiteral("torvex-tipo-cifra");

// What the box takes and what the user typed into it.
class EstadoCifra : public QObject
{
public:
    EstadoCifra(QLineEdit *caja, const TipoCifra &t) : QObject(caja), tipo(t)
    {
        setObjectName(kEstado);
        connect(caja, &QLineEdit::textEdited, this, [this, caja] {
            tecleado = caja->text();
            hayTecleo = true;
            // The key went in.
            pendiente.clear();
        });
    }
    TipoCifra tipo;
    // The text as the user's last key left it: a box the window has filled
    // since holds another.
    QString tecleado;
    bool hayTecleo = false;
    bool avisando = false;
    // The keys typed since the box was entered, and those the box let fall
    // (its length, its mask or its validator took them not): a figure cut
    // so is none of what was typed. The key just pressed waits in
    // `pendiente` until the box takes it.
    QString tecleo, caidas, pendiente;
    bool rechazada = false;
};

EstadoCifra *estadoDe(const QObject *caja)
{
    if (!caja)
        return nullptr;
    return static_cast<EstadoCifra *>(caja->findChild<QObject *>(kEstado, Qt::FindDirectChildrenOnly));
}

// What the box shows of what was typed: a masked one with its blanks, so
// that the message names what the user sees.
QString textoJuzgado(const QLineEdit *caja)
{
    return caja->inputMask().isEmpty() ? caja->text() : caja->displayText();
}

// A character a mask writes by itself ("/" of a date): typed over it, the
// box moves on without taking it.
bool literalDeMascara(const QLineEdit *caja, QChar c)
{
    const QString m = caja->inputMask().section(u';', 0, 0);
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m[i] == u'\\') {
            ++i;
            if (i < m.size() && m[i] == c)
                return true;
        } else if (m[i] == c && !QStringLiteral("AaNnXx90Dd#HhBb><!").contains(c)) {
            return true;
        }
    }
    return false;
}

// Whether a mask of digits takes the character where a digit goes (a sign
// where it may hold one); one of letters takes what it takes.
bool aceptaMascara(const QLineEdit *caja, QChar c)
{
    if (c >= u'0' && c <= u'9')
        return true;
    const QString m = caja->inputMask().section(u';', 0, 0);
    if ((c == u'+' || c == u'-') && m.contains(u'#'))
        return true;
    return c == u' ' || std::any_of(m.begin(), m.end(), [](QChar p) { return QStringLiteral("AaNnXxLl?&Cc").contains(p); });
}

void notaTecla(QLineEdit *caja, EstadoCifra *e, const QKeyEvent *tecla)
{
    const QString texto = tecla->text();
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool imprimible = !texto.isEmpty() && texto[0].isPrint() && mods == Qt::NoModifier;
    if (!imprimible) {
        switch (tecla->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // Put right by hand: what is left is judged as it stands.
            e->caidas.clear();
            e->pendiente.clear();
            e->rechazada = false;
            break;
        default:
            break;
        }
        return;
    }
    e->rechazada = false;
    // The key before this one never went in.
    e->caidas += e->pendiente;
    e->pendiente.clear();
    if (caja->hasSelectedText() && caja->selectedText() == caja->text()) {
        // Typed over the whole text: a new figure.
        e->caidas.clear();
        e->tecleo.clear();
    }
    e->tecleo += texto;
    e->hayTecleo = true;
    // As the box stands before the key: taken, the key changes it.
    e->tecleado = caja->text();
    if (!caja->inputMask().isEmpty()) {
        // A mask says nothing of a key it takes not: what it takes is known.
        const QChar c = texto[0];
        if (literalDeMascara(caja, c))
            return;
        const bool alFinal = !caja->hasSelectedText() && caja->cursorPosition() >= caja->displayText().size();
        if (alFinal || !aceptaMascara(caja, c))
            e->caidas += texto;
        return;
    }
    e->pendiente = texto;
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
    VigiaCifras::instancia();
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

std::optional<double> CifraDeCaja(const QLineEdit *caja)
{
    if (!caja)
        return std::nullopt;
    return LeeTecleado(caja->text(), TipoDeCaja(caja).value_or(Importe(15, true)));
}

bool AceptaCaja(QLineEdit *caja)
{
    EstadoCifra *e = estadoDe(caja);
    if (!e || e->avisando)
        return true;
    e->caidas += e->pendiente;
    e->pendiente.clear();
    if (!e->hayTecleo || caja->text() != e->tecleado)
        return true;
    // Keys the box let fall: what was typed is judged, named as typed, and
    // refused even as a figure, since the box does not hold it.
    const QString texto = e->caidas.isEmpty() ? textoJuzgado(caja) : e->tecleo;
    QString motivo;
    LeeTecleado(texto, e->tipo, &motivo);
    if (motivo.isEmpty() && !e->caidas.isEmpty())
        motivo = QStringLiteral("«%1» no cabe en la casilla: escriba %2, de %3 caracteres como mucho.")
                     .arg(texto, DescribeTipo(e->tipo))
                     .arg(caja->inputMask().isEmpty() ? caja->maxLength() : int(caja->displayText().size()));
    if (!motivo.isEmpty()) {
        {
            const QScopedValueRollback<bool> aviso(e->avisando, true);
            dialogos().MsgBox(motivo, vbOKOnly | vbExclamation);
        }
        // The typing stays, to be mended where it is wrong.
        e->rechazada = true;
        caja->setFocus();
        return false;
    }
    e->hayTecleo = false;
    e->tecleo.clear();
    // Typed short or with blanks, a date is written as every date is.
    if (e->tipo.clase == TipoCifra::Clase::Fecha && !e->tipo.diaYMes)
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
    if (tipo != QEvent::KeyPress && tipo != QEvent::FocusOut && tipo != QEvent::FocusIn)
        return false;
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
        // Entered anew, the keys typed start again; back from its refusal,
        // what was typed is still the box's.
        if (!porEncima() && !e->rechazada) {
            e->tecleo.clear();
            e->caidas.clear();
            e->pendiente.clear();
        }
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
            notaTecla(caja, e, tecla);
            return false;
        }
    }
    default:
        // Refused, the window does not hear the box was left.
        return !porEncima() && !AceptaCaja(caja);
    }
}

} // namespace torvex::ui
