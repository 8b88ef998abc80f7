#pragma once

#include "data/Esquema.h"

#include <QString>

namespace torvex::data {

// The bills of materials as the production program keeps them: the header
// names its finished article and raw-material mark. The main program makes
// the file under its older layout; the production program brings it up to
// this one the first time it opens it. The handles are those of
// data/maestros/Escandallos.h, so every lookup of the file sees one copy.
const EsquemaFichero &EsquemaEscandallosProduccion();

void CreaBDEscandallosProduccion();
// Upgrades an older file (ActualizaBDEscandallos), then opens it.
void AbreBDEscandallosProduccion();
void CierraBDEscandallosProduccion();

// Brings a file of the older layout to the current one in one unit of work:
// the three header fields, each bill's finished article (its own code) and
// raw-material mark (its article's), and the unique index on the finished
// article. A current file is not touched; a file another program holds is
// left for the next opening. True when the file was changed.
bool ActualizaBDEscandallos(const QString &ruta);

} // namespace torvex::data
