#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// "Datos auxiliares.MDB" of the program folder, shared by every company: the
// tax agency's offices (DELEG) and the unused table CTA.
const EsquemaFichero &EsquemaDatosAuxiliares();

extern dao::DatabaseRef BaseDatosAuxiliares;
extern dao::RecordsetRef RsCTA;
extern dao::RecordsetRef RsDELEG;

void CreaBDDatosAuxiliares();
void AbreBDDatosAuxiliares();
void CierraBDDatosAuxiliares();

const ReglasError &ReglasCreaDatosAuxiliares();
const ReglasError &ReglasAbreDatosAuxiliares();

} // namespace torvex::data
