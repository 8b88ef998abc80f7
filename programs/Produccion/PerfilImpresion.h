#pragma once

#include "reports/dialogo/PerfilLista.h"

namespace torvex::produccion {

// How the production program prints through the report dialog: table files
// 1 to 6 as the report's tables (the production orders' subreports read
// file 3), the selection of the open print window or of the document range,
// the company's name or currency in the formula fields, its messages under
// "Produccion", and the lookups of the maintenance windows.
reports::PerfilLista PerfilListaProduccion();

// Makes the report dialog under this profile the one the program's windows
// print through, and the maintenance windows' listings go to it with their
// files as tables 1 to 6.
void RegistraDialogoProduccion();

} // namespace torvex::produccion
