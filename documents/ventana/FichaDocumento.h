#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace torvex::documents {

// A colour written the system's way, &HBBGGRR.
QColor ColorVB(unsigned bgr);

// A picture of the window's picture list placed in a cell of the lines grid.
struct IconoCelda {
    int fila;
    int columna;
    int imagen; // position in the picture list, 1 first
};

// What sets one document kind apart in the document window: the look, the
// status text, the group of column settings and the series it works in.
struct FichaDocumento {
    QString tipo;                 // TipoDocumento
    QString tituloEstado;         // text of the main status bar
    QString grupoColumnas;        // group of CONFIGURADOC, in capitals
    unsigned colorFondo;          // colour A (&HBBGGRR)
    bool fondoDeAyuda;            // colour A is the system's tooltip background instead
    unsigned colorRotulos;        // colour B (&HBBGGRR)
    QString emblema;              // name of the emblem picture shown
    std::vector<IconoCelda> iconos;
    bool panelCaja;               // shows the till panel
    QString serie;                // series switched to while open; empty: none
    bool quitaProcesar;           // removes "&Procesar" from the side bar

    QColor ColorFondo() const;
    QColor ColorRotulos() const { return ColorVB(colorRotulos); }
    bool esCompra() const { return tipo.startsWith(QLatin1Char('C')); }
};

// Every kind the window edits, in the order sales then purchases.
const std::vector<FichaDocumento> &FichasDocumento();

// The kind's facts; nullptr for a code that is none of them.
const FichaDocumento *FichaDe(const QString &tipo);

// The group of column settings of a kind; empty for an unknown one.
QString GrupoColumnasDe(const QString &tipo);

} // namespace torvex::documents
