#pragma once

#include "data/Esquema.h"
#include "finance/periodica/Vencimientos.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/TrabajoInforme.h"

#include <memory>
#include <vector>

namespace torvex::finance {

// The scratch file of the periodic-invoicing summary (data::EsquemaTempListado).
// It is open only while a summary copies its rows.
extern dao::DatabaseRef BaseTempListado;
extern dao::RecordsetRef RsTEMPLISTTABLA;

void AbreBDTempListado();
void CierraBDTempListado();

// Replaces the scratch rows by the listed items, one row each: concept,
// amount, due date, phone, bank account and customer name. A cell its field
// cannot take leaves that field empty. The rows land whole or not at all;
// false when they did not, the reason in `error`. The file is closed again.
bool CopiaResumen(const std::vector<FilaVencimiento> &filas, QString *error);

// The summary listing's job on "Listado Fact Automatica.rpt", its tables on
// the scratch file and the company's letterhead; nothing, with the reason,
// when the template cannot be opened.
std::unique_ptr<report::TrabajoInforme> TrabajoResumen(QString *error);

} // namespace torvex::finance
