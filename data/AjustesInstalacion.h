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

// The update server's base address, over HTTPS ("ServidorActualizaciones").
QString ServidorActualizaciones();

// The files the update server keeps for a product, below "/updates/". The
// product's name is used as it is given ("TORVEX"): the main program's check
// and the live update read the same "app-TORVEX.txt".
QString DireccionActualizacion(const QString &fichero);
QString NombreManifiestoBuild(const QString &producto);

} // namespace torvex::data
