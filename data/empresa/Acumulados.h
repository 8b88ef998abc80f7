#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// "Acumulados <year>.MDB": accumulated figures per ledger account and per
// journal of a fiscal year. The account code's size is the company's
// account-code width when the file is made; a width outside 1..255 (no
// company options read yet) gives the engine's largest text, 255.
EsquemaFichero EsquemaAcumulados(int digitosCuenta);
EsquemaFichero EsquemaAcumulados(); // with the session's width

extern dao::DatabaseRef BaseAcumulados;
extern dao::RecordsetRef RsACUMCTA;
extern dao::RecordsetRef RsACUMDIARIO;

// The year is the one the main toolbar shows.
void CreaBDAcumulados();
void AbreBDAcumulados();
void CierraBDAcumulados();

const ReglasError &ReglasCreaAcumulados();
const ReglasError &ReglasAbreAcumulados();

} // namespace torvex::data
