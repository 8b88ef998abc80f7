#pragma once

#include <QString>

#include <functional>

namespace torvex::data {

// How the session opens the active company (create where missing, open,
// upgrade). The main window installs its own; without one the table modules
// are opened in the creation order and the company upgraded.
void FijaAperturaEmpresa(std::function<void()> apertura);
void AbreEmpresaActiva();
// The same company's files opened again once a tool that let go of them is
// done (a conversion, a repair): as AbreEmpresaActiva, while
// ReabriendoEmpresa() tells the opening installed that the company is the
// one it had, so that it reads its options again and does nothing of a
// company just chosen (the shop's connection stays as it was).
void ReabreEmpresaActiva();
bool ReabriendoEmpresa();

// The company the programs pass on through the registry (Dialogo\activa),
// or "" when the value there is not a five-digit company code.
QString EmpresaActivaDelRegistro();

} // namespace torvex::data
