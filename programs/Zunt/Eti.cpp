/*
 * Draws one layout object as a bordered box with a line of text inside and turns raw Qt input into
 * signals for the sheet. The geometry setters store twips and call coloca, which works out the
 * pixels, so the stored figures are never read back from the widget. Mouse input on the frame or
 * on the inner Label1 goes through raton. Label1 stays disabled until a double click on a free
 * text enables it, and terminaEdicion disables it again.
 */
#include "programs/Zunt/Eti.h"

#include "platform/ui/Toma.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <cmath>

namespace torvex::zunt {

double Cercano(double v) { return std::nearbyint(v); } // the default rounding mode: halves to even

Eti::Eti(QWidget *hoja, int indice) : QFrame(hoja), indice_(indice)
{
    setObjectName(QStringLiteral("Label4_%1").arg(indice));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    Label1 = new QLineEdit(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The object's text on the sheet, as typed.
    ui::LeeTexto(Label1);
    Label1->setFrame(false);
    QFont f(QStringLiteral("Monospace"), 9);
    f.setStyleHint(QFont::TypeWriter);
    Label1->setFont(f);
    Label1->setEnabled(false);
    // Idle objects show their text as plainly as while it is edited.
    QPalette p = Label1->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Base));
    Label1->setPalette(p);
    Label1->installEventFilter(this);
    connect(Label1, &QLineEdit::returnPressed, this, &Eti::terminaEdicion);
    connect(Label1, &QLineEdit::editingFinished, this, &Eti::terminaEdicion);
    coloca();
}

void Eti::setIndice(int i)
{
    indice_ = i;
    setObjectName(QStringLiteral("Label4_%1").arg(i));
}

void Eti::setAlineacion(int a)
{
    alineacion_ = a;
    // Codes other than 1 and 2 show as left-aligned, but alineacion_ keeps the code as given.
    Label1->setAlignment(a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}

bool Eti::Activado() const { return Label1->isEnabled(); }
void Eti::setActivado(bool on) { Label1->setEnabled(on); }
QString Eti::Texto() const { return Label1->text(); }
void Eti::setTexto(const QString &t)
{
    Label1->setText(t);
    Label1->setCursorPosition(0); // a long text shows its beginning
}

void Eti::setLeft(double v)
{
    left_ = v;
    coloca();
}

void Eti::setTop(double v)
{
    top_ = v;
    coloca();
}

void Eti::setWidth(double v)
{
    if (v < 0)
        return; // a negative width is not taken
    width_ = v;
    coloca();
}

// Rounding is for display only: a left of 130 twips is drawn at pixel 9 while left_ stays 130, so
// repeated moves gather no error. The height of 260 becomes 17 pixels, of which the inner edit
// gets 15.
void Eti::coloca()
{
    // Always one line high, whatever was asked.
    setGeometry(APixeles(left_), APixeles(top_), std::max(1, APixeles(width_)), APixeles(Height));
    Label1->setGeometry(1, 1, std::max(1, width() - 2), std::max(1, height() - 2));
}

void Eti::raton(QMouseEvent *e, int que)
{
    int boton = 0;
    // On a release buttons() no longer holds the button let go, so button() is read; a move has no
    // button of its own, so there the held ones count. Left and right held together give 3.
    const Qt::MouseButtons b = que == 2 ? Qt::MouseButtons(e->button()) : e->buttons();
    if (b & Qt::LeftButton)
        boton |= 1;
    if (b & Qt::RightButton)
        boton |= 2;
    int mayus = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        mayus |= 1;
    if (e->modifiers() & Qt::ControlModifier)
        mayus |= 2;
    // Going through global coordinates makes the result relative to this box even when the event
    // came from Label1: 4 pixels in give 60 twips.
    const QPointF p = mapFromGlobal(e->globalPosition()) * TwipsPorPixel;
    if (que == 0)
        emit MouseDown(indice_, boton, mayus, p.x(), p.y());
    else if (que == 1)
        emit MouseMove(indice_, boton, mayus, p.x(), p.y());
    else
        emit MouseUp(indice_, boton, mayus, p.x(), p.y());
}

void Eti::mousePressEvent(QMouseEvent *e) { raton(e, 0); }
void Eti::mouseMoveEvent(QMouseEvent *e) { raton(e, 1); }
void Eti::mouseReleaseEvent(QMouseEvent *e) { raton(e, 2); }

void Eti::mouseDoubleClickEvent(QMouseEvent *)
{
    if (Tipo != 0)
        return;
    // A disabled widget cannot take the focus, so it is enabled first.
    Label1->setEnabled(true);
    Label1->setFocus();
    emit DblClick(indice_);
}

void Eti::keyPressEvent(QKeyEvent *e)
{
    // The key codes the sheet knows: Delete is 46.
    const int tecla = e->key() == Qt::Key_Delete ? 46 : e->key();
    emit KeyDown(indice_, tecla, (e->modifiers() & Qt::ShiftModifier) ? 1 : 0);
}

void Eti::focusOutEvent(QFocusEvent *e)
{
    QFrame::focusOutEvent(e);
    // Focus that merely moves into Label1 must not end the edit just begun.
    if (Label1->isEnabled() && !Label1->hasFocus())
        terminaEdicion();
}

bool Eti::eventFilter(QObject *o, QEvent *e)
{
    if (o == Label1) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            raton(static_cast<QMouseEvent *>(e), 0);
            break;
        case QEvent::MouseMove:
            raton(static_cast<QMouseEvent *>(e), 1);
            break;
        case QEvent::MouseButtonRelease:
            raton(static_cast<QMouseEvent *>(e), 2);
            break;
        case QEvent::FocusOut:
            terminaEdicion();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(o, e);
}

void Eti::terminaEdicion() { Label1->setEnabled(false); }

} // namespace torvex::zunt
