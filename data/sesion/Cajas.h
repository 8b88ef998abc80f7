#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QVariantMap>

#include <optional>

namespace torvex::data {

// Till configuration: "Configuracion de Cajas.mdb".
const EsquemaFichero &EsquemaCajas();

extern dao::DatabaseRef BaseCajas;
extern dao::RecordsetRef RsCAJASTABLA;

void CreaBDCajas();
void AbreBDCajas();
void CierraBDCajas();
// Adds the default rows that are missing; rows present are never changed.
void InsertaCajaPorDefecto();

// A till's row by field name, as the till window and the terminal read it:
// a field the row holds no value in is a null; a field an older file lacks
// is not there. Nothing when no till has the code or the table is not open.
std::optional<QVariantMap> LeeCaja(const QString &codigo);

} // namespace torvex::data
