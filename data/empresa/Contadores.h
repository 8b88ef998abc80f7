#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::data {

// Contadortmp<year>.mdb: one row per series with the last number used for
// every document and receipt kind and the journal entry counter.
const EsquemaFichero &EsquemaContadores();

extern dao::DatabaseRef BaseContadores;
extern dao::RecordsetRef RsContadorTabla;

void CreaBDContadores();
// Opens the file and its recordset, then seeds the default series.
void AbreBDContadores();
void CierraBDContadores();
// Adds "00", "AB", "GS" and "PR" where missing; rows present are not touched.
void InsertaSeriesPorDefecto();

// The counter field of a document kind ("FACT" EmpNumFacturaVentas, ...);
// proformas and returns share the invoice counters. Empty for other kinds.
QString CampoContador(const QString &tipoDocumento);

// Draws the next number of a counter field for a series, atomically: the
// number is written back before anyone else can draw, so two workstations
// never get the same one, and a failed draw hands out nothing (the engine's
// error: 3021 for a series without a row, 3265 for an unknown field, 91 or
// 3420 when the counters are not open).
double SiguienteNumeroContador(const QString &campo, const QString &serie);
// The same for a document kind (error 3265 for a kind without counter).
double SiguienteNumeroDocumento(const QString &tipoDocumento, const QString &serie);
// The next journal entry number: the counter of the series "00".
double SiguienteAsiento();

} // namespace torvex::data
