#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Postal codes shared by every company: "CODIGOS POSTALES.MDB".
const EsquemaFichero &EsquemaCodigosPostales();

extern dao::DatabaseRef BaseCodigosPostales;
extern dao::RecordsetRef RsPOSTA;

void CreaBDCodigosPostales();
void AbreBDCodigosPostales();
void CierraBDCodigosPostales();

struct LugarPostal {
    QString localidad;
    QString provincia;
};

// Town and province of a postal code, when the shared table knows it.
std::optional<LugarPostal> BuscaCodigoPostal(const QString &codigo);
// Adds a postal code that the table does not know yet; a known one is never
// changed. False when nothing was added (known, empty or refused).
bool GuardaCodigoPostal(const QString &codigo, const QString &localidad, const QString &provincia);

} // namespace torvex::data
