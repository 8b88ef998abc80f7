#pragma once

#include <QString>

namespace torvex::session {

// Values one window leaves for another to read: the main window's commands
// set them before a window opens or a popup closes, and the reader clears
// them where it must. One set per program.
struct ValoresMando {
    QString TipoDocumento;         // kind the document window loads with
    int ModoTiposImpuesto = 0;     // 1 VAT/IGIC rates, 2 withholding rates
    int PaginaInicialCartera = 0;  // 5: the suppliers' portfolio page
    double ConversionAEuros = 0;   // 1 pesetas to euros, 0 euros to pesetas
    // 1 while a document window opened from the sales cycle is open: closing
    // it then leaves the main bars to the cycle window.
    double DocumentoDesdeCiclo = 0;
    // 1 while the sales cycle converts into delivery notes.
    double GenerandoAlbaran = 0;

    // Choices of the borrowed popup menus; the showing window clears them.
    double MenuEliminarLinea = 0;
    double MenuAnadirLinea = 0;
    double MenuCarteraEliminar = 0;
    double MenuCarteraPagada = 0;
    double MenuCarteraFiltro = 0;
    QString MenuCarteraDestino;

    // A window's request to be added to the side bar.
    QString AccesoTitulo;
    QString AccesoClave;

    // The range of days the daily start panel hands to periodic invoicing;
    // empty while unset.
    QString PanelDesde;
    QString PanelHasta;

    // The alphabetic search: what to look for, and the code chosen.
    QString TextoBusqueda;
    QString CodigoEncontrado;
};

ValoresMando &mando();

} // namespace torvex::session
