#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>

namespace torvex::data {

// Stock per article and warehouse, per fiscal year: "STOCKS<year>.MDB".
// Besides the stock, each row may hold the year's opening stock
// (CSTOCKINICIAL), carried from the year before; a row that was not carried
// holds none.
const EsquemaFichero &EsquemaStocks();

extern dao::DatabaseRef BaseStocks;
extern dao::RecordsetRef RsCSTOCK;

// Creates the year's file when it is missing. A year opened for the first
// time after another starts with the stock on the shelf: each article's
// stock per warehouse in the latest earlier year's file becomes its stock
// and its opening stock, in a file that appears complete or not at all.
// Nothing else is carried: what is pending or reserved belongs to the
// earlier year's documents.
void CreaBDStocks();
void AbreBDStocks();
void CierraBDStocks();

// The latest year before `ejercicio` whose stock file the company has: the
// year a new one carries its stock from. Nothing when there is none.
std::optional<QString> EjercicioAnteriorDeStocks(const QString &ejercicio);
// The first year after `ejercicio` that has a stocks file, if any.
std::optional<QString> EjercicioSiguienteDeStocks(const QString &ejercicio);
// Whether the open stocks file is of a year before the company's latest,
// as it was when opened: its moves leave the articles' stock alone, which
// is the shelf's, the latest year's.
bool StocksDeUnEjercicioAnterior();

} // namespace torvex::data
