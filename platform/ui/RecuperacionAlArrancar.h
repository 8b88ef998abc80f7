#pragma once

#include <QString>

namespace torvex::ui {

// The start of a program of the suite over an update or a restore cut
// short (archive::RecuperaAlArrancar): while it waits for another program's
// work a window says what it waits for; then every message goes to the user
// in a box with `titulo`, after `cabecera` when there is one. False when
// the start must stop there.
bool RecuperaYAvisa(const QString &carpetaDatos, const QString &titulo = QString(), const QString &cabecera = QString());

} // namespace torvex::ui
