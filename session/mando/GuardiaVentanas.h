#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace torvex::session {

// The right that guards a window on the main bar guards it wherever it is
// opened from (another window's picture, a question, a batch): every
// window the catalog opens passes this check first.

// The keys of the main bar that open the window (none: no right guards it).
QStringList ClavesDeVentana(const QString &ventana);

// Whether the active user may open the window: the right of one of its
// keys, and an administrator for the administrator's own. When not, the
// user is told why; a users table that cannot be read grants nothing.
bool VentanaPermitida(const QString &ventana, QWidget *padre);

// Puts VentanaPermitida in front of every window of the catalog.
void GuardaVentanasPorDerechos();

} // namespace torvex::session
