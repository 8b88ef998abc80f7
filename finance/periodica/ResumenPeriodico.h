#pragma once

#include "data/Esquema.h"
#include "finance/periodica/Vencimientos.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/TrabajoInforme.h"

#include <memory>
#include <vector>

namespace torvex::finance {

// The scratch file of the periodic-invoicing summary: "TEMPLISTADO <user>.MDB"
// of the program folder, one table TEMPLISTTABLA without index. It is open only
// while a summary copies its rows.
const data::EsquemaFichero &EsquemaTempListado();
extern dao::DatabaseRef BaseTempListado;
extern dao::RecordsetRef RsTEMPLISTTABLA;

// Makes the file when it is missing; an existing one keeps its rows.
void CreaBDTempListado();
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
