/*
 * Declares the saints calendar's layout, shared handles and life cycle; the recordset is for use
 * while it is open.
 */
#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Saints calendar: "SANTOS.MDB".
const EsquemaFichero &EsquemaSantos();

extern dao::DatabaseRef BaseSantos;
extern dao::RecordsetRef RsSANTOS;

void CreaBDSantos();
void AbreBDSantos();
void CierraBDSantos();

} // namespace torvex::data
