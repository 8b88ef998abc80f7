#pragma once

#include "data/Esquema.h"
#include "data/empresa/ErroresBase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

// "Acumulados <year>.MDB": accumulated figures per ledger account and per
// journal of a fiscal year. The account code takes the engine's largest
// text, 255, whatever the session holds; files of earlier builds, made as
// wide as the company's accounts, are widened by the company's upgrade.
EsquemaFichero EsquemaAcumulados();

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
