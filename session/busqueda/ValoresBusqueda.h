#pragma once

#include <QString>

namespace torvex::session {

// The lookup dialog's contract with its callers: the caller sets
// TipoBusqueda, shows LISEM modally and reads the chosen code, empty when
// nothing was chosen; it empties the value after use. Other areas call the
// chosen code ResultadoBusqueda, CodigoElegido or CodigoBuscado: it is this
// one value, CodigoSeleccionado.
struct ValoresBusqueda {
    int TipoBusqueda = 0;
    QString CodigoSeleccionado;
    QString ValorSeleccionado;        // kinds 1, 3, 9 and 40
    QString BancoRemesaSeleccionada;  // kind 444: the chosen remittance's bank
    QString FormulaSeleccionBusqueda; // kind 111: the ticked articles, as a selection formula
    // A code a record window asks a maintenance window to create.
    QString CodigoACrear;
};

ValoresBusqueda &busqueda();

} // namespace torvex::session
