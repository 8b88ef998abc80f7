#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Files the suite's tools make beside the table modules' own, kept here so
// that every program that checks a company's files (the backup's restore)
// knows their layout.

// What the imports wrote, in the company's "Traspasos.MDB": the sales
// invoices by fiscal year, number and series, which tells them from invoices
// typed in the program (never overwritten), and the expenses by fiscal year,
// supplier, document and date, so that a second run posts none again.
const EsquemaFichero &EsquemaTraspasos();
QString RutaTraspasos();
// Makes it when missing; false when it could not be made.
bool CreaBDTraspasos();
extern dao::DatabaseRef BaseTraspasos;
extern dao::RecordsetRef RsFacturasTraspasadas;
extern dao::RecordsetRef RsGastosTraspasados;
// Creates the file when missing and opens it; nothing when it cannot.
bool AbreBDTraspasos();
void CierraBDTraspasos();
// For a tool on an invoice it brought in: opens the file when it is there
// and not open, without making it; true when it did.
bool AbreBDTraspasosSiHay();

// The currency conversion's marks, in the company's "CONVERSION MONEDAS.MDB":
// the way a run converts (table `TablaMarcasConversion`) and each file it
// converted.
const EsquemaFichero &EsquemaMarcasConversion();
inline const QString TablaMarcasConversion = QStringLiteral("ConversionMoneda");
QString RutaMarcasConversion();
bool CreaBDMarcasConversion();

// The scratch file of the periodic-invoicing summary: "TEMPLISTADO <user>.MDB"
// of the program folder, one table TEMPLISTTABLA without index; nothing for
// a user whose code cannot be part of a file name.
const EsquemaFichero &EsquemaTempListado();
std::optional<QString> RutaTempListado();
// Makes the file when it is missing; an existing one keeps its rows.
void CreaBDTempListado();

} // namespace torvex::data
