#pragma once

#include "data/Esquema.h"

#include <QString>

namespace torvex::data {

// The bills of materials as the production program keeps them: the layout
// every program makes (data/maestros/Escandallos.h), whose handles these
// share. A file of the main program's older layout is brought up to it the
// first time the production program opens it.
const EsquemaFichero &EsquemaEscandallosProduccion();

void CreaBDEscandallosProduccion();
// Upgrades an older file (ActualizaBDEscandallos), then opens it.
void AbreBDEscandallosProduccion();
void CierraBDEscandallosProduccion();

// Brings a file of the older layout to the current one, with the file shared
// (the main program keeps it open while this one runs): the three header
// fields with each bill's finished article (its own code) and raw-material
// mark (its article's), in one unit of work; the unique index on the
// finished article; the tie of the lines to their bill. A current file is
// not touched; a step the file refuses now is tried at the next opening.
// True when the file was changed.
bool ActualizaBDEscandallos(const QString &ruta);

// Empty when the open file has the current layout; otherwise what a save
// that needs it tells the user, instead of a failed query.
QString EscandallosSinActualizar();

inline const QString TextoEscandallosAntiguos = QStringLiteral(
    "El fichero de escandallos de la empresa no se ha podido poner al día al abrirla (otro programa lo tenía "
    "ocupado). Cierre los demás programas de la empresa y vuelva a entrar en Producción. No se ha grabado nada.");

// The warehouse of a production line that names none: the one the
// documents' lines take.
inline const QString AlmacenLineaPorDefecto = QStringLiteral("0001");

} // namespace torvex::data
