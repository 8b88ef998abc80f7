#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// The company's customers and their sub-tables: "Clientes.mdb".
const EsquemaFichero &EsquemaClientes();

extern dao::DatabaseRef BaseClientes;
extern dao::RecordsetRef RsClientesTabla;
extern dao::RecordsetRef RsCLIDIRENVIOS;
extern dao::RecordsetRef RsCLIBANCOSDISP;
extern dao::RecordsetRef RsclientescycTabla;
extern dao::RecordsetRef RsTarifasCliente;

void CreaBDClientes();
void AbreBDClientes();
void CierraBDClientes();
// Puts back the cash-sales customer "0000000001" when missing, with its
// account built from DigitosCuenta; leaves CliCodigoIndice current.
void InsertaClientePorDefecto();

} // namespace torvex::data
