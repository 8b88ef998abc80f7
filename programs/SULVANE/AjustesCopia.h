#pragma once

#include <QString>

namespace torvex::sulvane {

// The backup program's settings: text values below
// Software\Kestrelon\CopiaTorVex under the machine hive, read afresh at every
// call so that a change in the options window counts at the next run.
extern const QString ClaveCopia;       // "Software\Kestrelon\CopiaTorVex"
extern const QString ClaveGeneral;     // ClaveCopia + "\General"
extern const QString ClaveCopiar;      // ClaveCopia + "\Copiar"
extern const QString ClaveRestaurar;   // ClaveCopia + "\Restaurar"
extern const QString ClaveAvanzadas;   // ClaveCopia + "\Avanzadas"

// The value of an existing key, trimmed; "" when key or value is missing or
// not text. `raiz`: 0 current user, 1 machine, 2 classes.
QString LeeValorClave(const QString &clave, const QString &nombre, int raiz = 1);
// Writes a text value into an existing key; a missing key stores nothing.
bool GuardaValorClave(const QString &clave, const QString &nombre, const QString &valor, int raiz = 1);
void CreaClave(const QString &clave, int raiz = 1);

// The folders (with their final separator) of the suite's programs as the
// App Paths entries give them; "" when not registered.
QString RutaInstalacionFenlora();
QString RutaInstalacionTorVex();
QString RutaInstalacionOrbsel();
QString RutaInstalacionVelQuor();

// Writes the defaults on the first start only (no marker yet).
void InicializaOpciones();
// Registers the ".QVK" file type: the classes-hive keys, and for the desktop
// a MIME type and a .desktop entry under $XDG_DATA_HOME (else
// ~/.local/share) that open an archive with `ejecutable`. Each names, in
// comments "torvex-origen <pid> <start time>", the processes that wrote it.
void RegistraTipoArchivo(const QString &ejecutable);
extern const QString TipoMime; // "application/x-torvex-copia"

int LeeOpcionCompresion();     // Comp as a number, 0 when missing
int LeeOpcionSobreescribir();  // Sob as a number, 0 when missing
int LeeOpcionRegistro();       // 1 when Registro is "1"
int LeeOpcionInforme();        // 1 when Informe is "1"
// RutaFenlora cut after its last separator ("\" or "/"), ending in "/";
// "" when missing, blank or without a separator.
QString LeeRutaFenlora();

// The removable-media folder that stands for drive A: (each volume of a
// spanned archive a folder "Disco<n>" in it) and the bytes one volume takes.
QString LeeCarpetaDisquete();
qint64 LeeCapacidadDisquete();

// Where the default archive names and the copy report go: the suite's
// program folder (an installed program's own folder is not writable).
QString CarpetaPropia();

// The data folder as the backup and restore use it: LeeRutaFenlora.
QString CarpetaDatos();

} // namespace torvex::sulvane
