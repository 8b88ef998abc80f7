#pragma once

#include <QString>

namespace torvex::ui {
class CommandBar;
}

namespace torvex::session {

// Which commands of the main bar are enabled: the user's rights, the
// company's sales cycle, and whether a document or batch window is open.
// All of them work on the main bar handed to data::FijaBarraPrincipal.

// Enables every tool, then applies the rights and the sales cycle.
void HabilitaMenuPrincipal();
// Disables every tool but the series choice CANAL.
void DeshabilitaMenuPrincipal();
// Applies the logged-in user's rights (the exit is always allowed). When
// they cannot be read every command stays disabled but the exit (fails
// closed); false then.
bool AplicaDerechosUsuario();
// Sets the enabled state of the visible tool named `clave`, wherever it stands.
void AplicaDerechoMenu(const QString &clave, bool habilitado);
// Quotations, orders and delivery notes only when the sales cycle uses them.
void AjustaMenuCicloVentas();

// The command that stays usable when the rights cannot be read.
inline const QString ComandoSalir = QStringLiteral("M1025");

} // namespace torvex::session
