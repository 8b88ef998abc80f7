#pragma once

#include "session/tienda/ConexionTienda.h"

#include <functional>
#include <optional>

namespace torvex::session {

// The shop indicator of the main window's status bar: true "Online", false "Offline".
using IndicadorTienda = std::function<void(bool online)>;

// The connection settings of the active company's shop row in ECOMERCETABLA,
// with the password taken out of its protected form; nothing when the
// company has no row.
std::optional<ConexionTienda::Datos> AjustesTiendaEmpresa();

// COMERCIOELECTRONICO: closes the open shop connection (as "Desconectar"),
// then connects to the active company's shop. Without settings it says so
// and leaves the indicator alone; otherwise the indicator shows the outcome.
void COMERCIOELECTRONICO(const IndicadorTienda &indicador = {});

// "Desconectar": when the connection is open, the indicator shows
// "Offline" and the connection is closed.
void DesconectaTienda(const IndicadorTienda &indicador = {});

} // namespace torvex::session
