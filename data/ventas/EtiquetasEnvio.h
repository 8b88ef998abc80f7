#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Shipping labels, one row per parcel of a sales delivery note, rebuilt for
// every print of the labels. One file per user of the company
// ("ETIQUETAS_ENVIO ANA.MDB"), so that workstations printing at once never
// rebuild each other's labels.
const EsquemaFichero &EsquemaEtiquetasEnvio();

// Nothing when no company folder is set or the user code cannot stand in a
// file name.
std::optional<QString> RutaBDEtiquetasEnvio();

extern dao::DatabaseRef BaseEtiquetasEnvio;
extern dao::RecordsetRef RsETIENVIOALBTAB;

// Creates the file when it is missing; an existing file is left as it is.
void CreaBDEtiquetasEnvio();
// Opens the file and its table; failures are passed over.
void AbreBDEtiquetasEnvio();
// Closing what is not open does nothing.
void CierraBDEtiquetasEnvio();

} // namespace torvex::data
