#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// Representatives, their commission tables and the terminal users' rights:
// "REPRESENTANTES DE EMPRESA.MDB".
const EsquemaFichero &EsquemaRepresentantes();

extern dao::DatabaseRef BaseRepresentantes;
extern dao::RecordsetRef RsREPTABLA;
extern dao::RecordsetRef RsREPRENFAMICLI;
extern dao::RecordsetRef RsREPRENARTICLI;
extern dao::RecordsetRef RsTCARTICLI;
extern dao::RecordsetRef RsOBJETIVO;
extern dao::RecordsetRef RsPermisosRep;

// Creates the file, or adds to an existing one the tables it lacks.
void CreaBDRepresentantes();
void AbreBDRepresentantes();
void CierraBDRepresentantes();
// Puts back the terminal administrator "0001" when missing, with the initial
// password in its one-way form; leaves REPINDICE current.
void InsertaRepresentantePorDefecto();
// The till rights of the seller a company starts with: it may change a
// line's description, price and discount, any discount, as the company's
// owner may. Written only where the seller has no rights row yet.
void DaPermisosDePropietario(const QString &codigo);

} // namespace torvex::data
