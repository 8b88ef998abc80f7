#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace torvex::report {
class TrabajoInforme;
}

namespace torvex::reports {

struct ValoresLista;

// How a program prints through the report dialog when it does not print as
// TORVEX does. The defaults are TORVEX's dialog; a program that lays out its
// jobs itself sets `ubica`, and then the dialog prepares no copies of
// documents, leaves the kind's printing to the program's hooks and tells a
// fault as "Se produjo un error en el informe" with the template's path.
struct PerfilLista {
    // The title of the dialog's messages (empty: none) and the name the
    // printer change gives.
    QString titulo;
    QString marca = QStringLiteral("Torvex");
    QString version = QStringLiteral("Torvex.- Ver.%1.%2 Build %3");

    QColor fondo = QColor(0xC0, 0xC0, 0xC0);
    bool tamanoFijo = false;
    // Where the dialog opens; none: centred in the work area, right of the listings panel.
    std::function<void(QWidget *dialogo)> coloca;

    bool plantillas = true; // the template list and the receipt box of a kind
    bool copiasEditables = true;
    bool enviar = false;        // an "&Enviar" command that does nothing
    // The kinds that show a range (and no month list); none: TORVEX's kinds.
    std::function<bool(int tipo)> conRango;
    // The lookup for a lookup kind; none: the one LISTA::FijaBusqueda registered.
    std::function<QString(int tipoBusqueda, QWidget *padre)> busqueda;

    // The program's own job: its tables and formula fields, its record
    // selection from the dialog's values ("" for none, sent as "true") and
    // the kinds whose group selection takes it too.
    std::function<void(report::TrabajoInforme &t)> ubica;
    std::function<QString(const ValoresLista &v)> seleccion;
    std::function<bool(int tipo)> agrupa;

    // On close: every table entry emptied (else the listings window keeps
    // the fourth), and what else the program clears.
    bool limpiaTodasLasBases = false;
    std::function<void()> alCerrar;

    bool Propio() const { return bool(ubica); }
};

} // namespace torvex::reports
