#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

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

// A raised panel with a caption strip over what is added to its layout.
QFrame *PanelTitulado(const QString &nombre, const QString &caption, QWidget *padre);
// The small button beside a code box that opens the lookup dialog.
QToolButton *BotonLupa(const QString &nombre, QWidget *padre);
// A code box of the given width in twips with its lookup button after it.
QHBoxLayout *FilaCodigo(QLineEdit *caja, QToolButton *boton, int anchoTwips);

// Shows the lookup dialog for a kind, with the busy pointer, and gives the
// code chosen, "" for none. CodigoSeleccionado is emptied afterwards, as
// these windows leave it; ValorSeleccionado keeps its value.
QString EligeEnBusqueda(int tipo, QWidget *padre);

} // namespace torvex::masters
