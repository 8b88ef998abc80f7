#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"

namespace torvex::data {

// Till sessions and cash counts, per fiscal year: "OPERACIONES<year>.MDB". The module keeps the database only.
const EsquemaFichero &EsquemaOperaciones();

extern dao::DatabaseRef BaseOperaciones;

// The cash a count found in the drawer, apart from what it counted under
// other payment methods: the next count of the session starts from it.
inline const QString CampoEfectivoArqueo = QStringLiteral("ARQCAMPOLIBREDOUBLE1");

// The cash-movement number a session opened at. Every year numbers its
// sessions from 1 while all years' movements share one file dated by the
// day: an earlier year's session of the same number may close on the day
// this one opens, and only the movements' numbers part the two.
inline const QString CampoMovimientoApertura = QStringLiteral("APCAMPOLIBREDOUBLE1");

// Whether the till's session of the active year is closed: its closing
// invoiced its tickets once and for all. Read from the open file, or from
// the year's file when the program keeps none open; false without one.
bool SesionDeCajaCerrada(const QString &caja, double sesion);

void CreaBDOperaciones();
void AbreBDOperaciones();
void CierraBDOperaciones();

} // namespace torvex::data
