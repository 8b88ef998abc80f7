#pragma once

#include "platform/dao/Ref.h"

#include <QString>

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace torvex::dao {
class Database;
using DatabaseRef = Ref<Database>;
} // namespace torvex::dao

namespace torvex::masters {

// The busy pointer (arrow with hourglass) while a command runs.
class PunteroOcupado
{
public:
    PunteroOcupado();
    ~PunteroOcupado();
    PunteroOcupado(const PunteroOcupado &) = delete;
    PunteroOcupado &operator=(const PunteroOcupado &) = delete;
};

// Whether a database has been set and is open.
bool BaseAbierta(const dao::DatabaseRef &db);

// Moves focus on as a Tab would, once the event being handled is done.
void TabDiferido(QWidget *w);

// A raised panel with a caption strip over what is added to its layout.
QFrame *PanelTitulado(const QString &nombre, const QString &caption, QWidget *padre);
// The small button beside a code box that opens the lookup dialog.
QToolButton *BotonLupa(const QString &nombre, QWidget *padre);
// A code box of the given width in twips with its lookup button after it.
QHBoxLayout *FilaCodigo(QLineEdit *caja, QToolButton *boton, int anchoTwips);

// A number as a box shows it: every digit it needs and no more (no
// grouping, no exponent, no trailing zeros), with the system's decimal
// separator, so that a value read and stored unchanged stays the same.
QString NumeroLlano(double valor);

// The value of the number a text starts with (blanks before it skipped):
// "08001" is 8001, "12A" 12, "-5" -5; 0 when it starts with no number.
double ValorInicial(const QString &texto);

// What the user is told when a text does not fit its field.
QString AvisoTextoLargo(const QString &campo, int limite);
// A text box that takes at most `limite` characters, as its field holds:
// a key or a paste past the limit is refused (a paste keeps what fits) and
// the user is told the limit under the window's message title.
void LimitaEntrada(QLineEdit *caja, int limite, const QString &campo, const QString &titulo);

// Shows the lookup dialog for a kind, with the busy pointer, and gives the
// code chosen, "" for none. The kind's result is emptied first, so that a
// lookup closed without a choice gives none; CodigoSeleccionado is emptied
// afterwards, as these windows leave it, and ValorSeleccionado keeps its value.
QString EligeEnBusqueda(int tipo, QWidget *padre);

} // namespace torvex::masters
