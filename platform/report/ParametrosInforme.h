#pragma once

#include <QString>

#include <array>

namespace torvex::report {

// The report parameters: program-wide values that a window sets before it
// shows the report dialog, which reads them and clears them when it closes.
struct ParametrosInforme {
    QString InformeTitulo;    // introduction line and preview caption
    QString InformePlantilla; // full path of the template
    // Database files of the template's tables, entries 1 to 9 (0 is not
    // used). The dialog gives entries 1, 2, 3, 5, 6, 7, 8 and 9 to tables 0
    // to 7; entry 4 belongs to the listings window.
    std::array<QString, 10> InformeBases;
    double InformeTipo = 0; // report kind; 0 plain listing

    // Proposed document-number ranges per family.
    double DesdeFacturas = 0, HastaFacturas = 0;
    double DesdeAlbaranes = 0, HastaAlbaranes = 0;
    double DesdePedidos = 0, HastaPedidos = 0;
    double DesdePresupuestos = 0, HastaPresupuestos = 0;

    QString ImpresoraPreferida;    // becomes the current printer when the dialog opens
    double AnchoPanelListados = 0; // twips; the listings window's panel width

    // Left by the lookup dialog for the report dialog: the bank of the chosen
    // remittance and the selection of ticked periodic billing items.
    QString BancoSeleccionado;
    QString SeleccionConceptos;

    // The selection formula of the current job; the listings window uses it too.
    QString FormulaSeleccion;
};

ParametrosInforme &parametrosInforme();

} // namespace torvex::report
