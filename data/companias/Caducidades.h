#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::data {

// Serial numbers and warranties of document lines, per fiscal year:
// "caducidades<year>.MDB".
const EsquemaFichero &EsquemaCaducidades();

extern dao::DatabaseRef BaseCaducidades;
extern dao::RecordsetRef Rsextendido;

void CreaBDCaducidades();
void AbreBDCaducidades();
void CierraBDCaducidades();

// Deletes every extended row of one document: its number, series and the
// kind its rows are kept under; the rows deleted.
qint64 BorraExtendidoDocumento(double documento, const QString &serie, const QString &tipo);
// Deletes the extended row of one line of a document; the rows deleted.
qint64 BorraExtendidoLinea(double documento, double linea, const QString &serie, const QString &tipo);

} // namespace torvex::data
