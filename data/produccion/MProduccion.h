#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::data {

// The production program's own file "PROD.MDB": orders, their material lines,
// operators, operators' time and produced articles, plus the counter that
// draws order numbers per year prefix.
const EsquemaFichero &EsquemaProd();

extern dao::DatabaseRef BaseProd;
extern dao::RecordsetRef RsPRODUCCIONLINEAS;
// The orders and operators, for the lookups that list them.
extern dao::RecordsetRef RsPRODUCCION;
extern dao::RecordsetRef RsOPERARIOS;
extern QString RutaProd;

// Makes the file when missing; an existing file, whatever it holds, is left alone.
void CreaBDProd();
// Opens the file, brings an older layout up to date, opens the lines' cursor.
void AbreBDProd();
void CierraBDProd();
// For another program's work on the company (TORVEX's, which does not open
// it): opens the file as AbreBDProd does when it is there and not open yet;
// true when it did. Production makes it the first time it opens a company.
bool AbreBDProdSiHay();

// The three upgrade steps over the open file; each step that changes the
// layout runs in one unit of work, so a failure leaves the file as it was.
void ActualizaBDProd();
// Step 3's filling of the lines from the bills of materials.
void RellenaLineasProduccion();
// Units times price over the lines of one bill.
double SumaMateriaPrima(const QString &escandallo);
// The amounts of one order's operator time.
double SumaManoObra(const QString &orden);

} // namespace torvex::data
