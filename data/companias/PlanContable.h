#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's chart of accounts: "Plan Contable.MDB" in the company folder.
const EsquemaFichero &EsquemaPlanContable();

extern dao::DatabaseRef BasePlanContable;
extern dao::RecordsetRef Rscta;

void CreaBDPlanContable();
void AbreBDPlanContable();
void CierraBDPlanContable();

} // namespace torvex::data
