#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// "Apuntes del ejercicio<year>.mdb": the journal lines of a fiscal year. The
// stored form is read by other programs: debit and credit in pesetas, the
// euro amount in Moneda, entry and line numbers as zero-filled text.
const EsquemaFichero &EsquemaApuntes();

extern dao::DatabaseRef BaseApuntes;
extern dao::RecordsetRef Rslineaapunte;

// The year is the one the main toolbar shows.
void CreaBDApuntes();
void AbreBDApuntes();
void CierraBDApuntes();

// The open journal's use of an entry number (given as a number): whether
// any line holds it, and the highest entry stored (0 when none or no journal
// is open).
bool AsientoOcupado(double asiento);
double UltimoAsiento();

// How the create and the open answer the engine's errors.
const ReglasError &ReglasCreaApuntes();
const ReglasError &ReglasAbreApuntes();

} // namespace torvex::data
