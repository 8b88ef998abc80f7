#pragma once

#include "platform/ui/LecturaCifras.h"
#include "platform/ui/Toma.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QLineEdit;
class QWidget;

namespace torvex::ui {

// The box takes `tipo` from the keyboard: what is typed into it is read as
// that kind (LeeTecleado), and what is none of it is refused as the box is
// left, by Tab, Shift+Tab, Enter or a click elsewhere, or a button's
// shortcut is pressed in it, with the kind's one message: the box keeps the
// typing and the focus, the button clicked does not act, and it is refused
// again if left as it is. Only what the user typed is judged, not what the window put
// in the box; an empty box passes. A date typed short or with blanks
// ("1_/3_/2026") is written out whole once taken. The watch sees the box's
// keys before any filter of the window's, whenever either was installed.
void LeeComo(QLineEdit *caja, const TipoCifra &tipo);

// The kind the box was given; nothing when none.
std::optional<TipoCifra> TipoDeCaja(const QWidget *caja);

// Whether every box of `ventana` that holds typing not judged yet holds a
// figure of its kind; else the first that does not is refused as leaving it
// refuses, the focus put there, and false. A command reached without leaving
// the box (a key, a click on a bar) asks it before it reads the boxes.
bool CajasAdmitidas(QWidget *ventana);

// The property a control declared to take free text carries (Toma.h's
// LeeTexto).
inline constexpr char kTextoLibre[] = "torvex-texto-libre";
// The box forgets the figure or the code it was given.
void OlvidaCifraYCodigo(QWidget *caja);

// The box takes a code (Toma.h's LeeCodigo): the watch fills it out and
// looks it up as the box is left.
void VigilaCodigo(QLineEdit *caja, const TipoCodigo &tipo, BuscaCodigo busca);
// The code the box was given; nothing when none.
std::optional<TipoCodigo> CodigoDeCaja(const QWidget *caja);
// Whether the code typed into the box is taken: filled out, then looked up;
// else the box keeps the focus, and false.
bool AceptaCodigo(QLineEdit *caja);

// The watch over every box given a kind: one filter on the application, put
// before the windows' own whenever a box is given a kind or takes the focus.
class VigiaCifras : public QObject
{
    Q_OBJECT
public:
    static VigiaCifras &instancia();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    VigiaCifras();
    // A click took the focus from a box that refused it: its press, about
    // to come, and its release are the box's refusal, not a click.
    bool pulsado_ = false;
    // Noted for the press in flight only: a focus taken by the mouse with no
    // press to come (a window's own setFocus) must not eat the next click.
    void notaPulsado(Qt::FocusReason razon);
    QPointer<QWidget> soltado_;
};

// Whether the box's typing is its kind or nothing; else the user is told,
// the box keeps the typing and the focus, and false.
bool AceptaCaja(QLineEdit *caja);

} // namespace torvex::ui
