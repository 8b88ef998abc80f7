#include "platform/ui/TecleoCifra.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace torvex::ui {

namespace {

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

} // namespace

TecleoCifra::TecleoCifra(QLineEdit *caja) : QObject(caja), caja_(caja)
{
    connect(caja, &QLineEdit::textEdited, this, [this] {
        tecleado_ = caja_->text();
        hayTecleo_ = true;
        // The key went in.
        pendiente_.clear();
    });
    // A key the window turned into another as it came (the point into the
    // decimal separator) went in as that one.
    connect(caja, &QLineEdit::textChanged, this, [this] {
        if (pendiente_.isEmpty())
            return;
        tecleado_ = caja_->text();
        pendiente_.clear();
    });
}

void TecleoCifra::Empieza()
{
    tecleo_.clear();
    caidas_.clear();
    pendiente_.clear();
}

void TecleoCifra::NotaTecla(const QKeyEvent *tecla)
{
    const QString texto = tecla->text();
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool imprimible = !texto.isEmpty() && texto[0].isPrint() && mods == Qt::NoModifier;
    if (!imprimible) {
        // Put right by hand: what is left is judged as it stands.
        if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete) {
            caidas_.clear();
            pendiente_.clear();
        }
        return;
    }
    llega(texto);
    if (!caja_->inputMask().isEmpty()) {
        // A mask says nothing of a key it takes not: what it takes is known.
        const QChar c = texto[0];
        if (literalDeMascara(caja_, c))
            return;
        const bool alFinal = !caja_->hasSelectedText() && caja_->cursorPosition() >= caja_->displayText().size();
        if (alFinal || !aceptaMascara(caja_, c))
            caidas_ += texto;
        return;
    }
    pendiente_ = texto;
}

void TecleoCifra::llega(const QString &texto)
{
    // The key before this one never went in.
    caidas_ += pendiente_;
    pendiente_.clear();
    if (caja_->hasSelectedText() && caja_->selectedText() == caja_->text()) {
        // Typed over the whole text: a new figure.
        caidas_.clear();
        tecleo_.clear();
    }
    tecleo_ += texto;
    hayTecleo_ = true;
    // As the box stands before it: taken, it changes the box.
    tecleado_ = caja_->text();
}

void TecleoCifra::NotaPegado(const QString &texto)
{
    if (texto.isEmpty())
        return;
    llega(texto);
    const bool mascara = !caja_->inputMask().isEmpty();
    for (const QChar c : texto)
        if (!c.isPrint() || (mascara && !literalDeMascara(caja_, c) && !aceptaMascara(caja_, c)))
            caidas_ += c;
}

bool TecleoCifra::Pendiente() const
{
    return hayTecleo_ && caja_->text() == tecleado_;
}

QString TecleoCifra::Texto() const
{
    return caja_->inputMask().isEmpty() ? caja_->text() : caja_->displayText();
}

QString TecleoCifra::Motivo(const TipoCifra &tipo)
{
    caidas_ += pendiente_;
    pendiente_.clear();
    if (!Pendiente())
        return QString();
    // Keys the box let fall: what was typed is judged, named as typed, and
    // refused even as a figure, since the box does not hold it. A masked
    // figure is what its digits say, without the mask's blanks.
    const bool fechaUHora = tipo.clase == TipoCifra::Clase::Fecha || tipo.clase == TipoCifra::Clase::Hora;
    const QString texto = !caidas_.isEmpty() ? tecleo_ : fechaUHora ? Texto() : caja_->text();
    QString motivo;
    LeeTecleado(texto, tipo, &motivo);
    if (motivo.isEmpty() && !caidas_.isEmpty()) {
        const int largo = caja_->inputMask().isEmpty() ? caja_->maxLength() : int(caja_->displayText().size());
        motivo = QStringLiteral("«%1» no cabe en la casilla: escriba %2, de %3 como mucho.")
                     .arg(texto, DescribeTipo(tipo),
                          largo == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(largo));
    }
    return motivo;
}

void TecleoCifra::Rechazado()
{
    caidas_.clear();
    tecleo_.clear();
    pendiente_.clear();
    tecleado_ = caja_->text();
    hayTecleo_ = true;
}

void TecleoCifra::Tomado()
{
    hayTecleo_ = false;
    tecleo_.clear();
}

} // namespace torvex::ui
