#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torvex::session {

// The lookup kinds the windows of the company settings ask for.
enum TipoBusquedaEmpresa : int {
    BusquedaEmpresas = 1,
    BusquedaCodigosPostales = 3,
    BusquedaHaciendas = 6,
    BusquedaCuentas = 40,
};

// Shows the general lookup list of a kind modally and gives the code the
// user chose, "" when nothing was chosen. The program installs the list
// dialog; until it does no lookup is offered.
using Buscador = std::function<QString(int tipo, QWidget *padre)>;
void FijaBuscador(Buscador buscador);
bool HayBuscador();
QString BuscaCodigo(int tipo, QWidget *padre);

} // namespace torvex::session
