#pragma once

#include <QString>

namespace torvex::data {

// Where an installation keeps the settings it is given (built-in values that
// the installer may change): the machine's part of the registry.
inline const QString ClaveAjustesInstalacion = QStringLiteral("Software\\Kestrelon\\Torvex\\Instalacion");

// An installation setting, or its shipped value when none was set.
QString AjusteInstalacion(const QString &nombre, const QString &porDefecto);

// The initial password of the built-in administrators (users and terminal).
QString ClaveInicialAdministrador();

// The launch switch at the head of the sizes-and-colours program's command
// line: "/" and six characters, no colon or blank. A setting of another
// shape is passed over for the shipped one.
QString InterruptorRezize();

} // namespace torvex::data
