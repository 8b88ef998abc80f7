#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// ComprasAlbaranes<year>.MDB: the delivery notes received from suppliers of a fiscal year, headers and lines.
const EsquemaFichero &EsquemaComprasAlbaranes();

extern dao::DatabaseRef BaseComprasAlbaranes;
extern dao::RecordsetRef RsComprasAlbaranesTabla;
extern dao::RecordsetRef RsCOMPRASALBARANESLineas;

// The year is EjercicioActivo as it stands; none of the three says a word.
void CreaBDComprasAlbaranes();
void AbreBDComprasAlbaranes();
void CierraBDComprasAlbaranes();

} // namespace torvex::data
