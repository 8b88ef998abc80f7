#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::data {

// The companies of the installation: "Empresas de Torvex.mdb" in the program
// folder, with the company record EMP, the tax-return accounts CUENTASP and
// the corporate tax data datosfiscales.
const EsquemaFichero &EsquemaEmpresas();
QString RutaBDEmpresas();

extern dao::DatabaseRef BaseEmpresas;
extern dao::RecordsetRef RsEMP;
extern dao::RecordsetRef Rsdatosfiscales;
extern dao::RecordsetRef Rscuentasp;

// Creates the file when it is missing; an existing file is never touched.
void CreaBDEmpresas();
void AbreBDEmpresas();
void CierraBDEmpresas();

} // namespace torvex::data
