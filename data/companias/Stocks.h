#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <optional>
#include <vector>

namespace torvex::data {

// Stock per article and warehouse, per fiscal year: "STOCKS<year>.MDB".
// Besides the stock, each row may hold the year's opening stock
// (CSTOCKINICIAL), carried from the year before; a row that was not carried
// holds none.
const EsquemaFichero &EsquemaStocks();

extern dao::DatabaseRef BaseStocks;
extern dao::RecordsetRef RsCSTOCK;

// Creates the year's file when it is missing. A year opened for the first
// time after another starts with the figures the latest earlier year's file
// ends with: each article's stock per warehouse (also as its opening stock),
// what is pending to come in or go out, reserved, or booked by production,
// in a file that appears complete or not at all.
void CreaBDStocks();
// The years the company has begun (their journal, accumulations or till
// operations are there) whose stock file it lacks while an earlier year has
// one: a year switch or a till's opening an earlier build was stopped in.
// Each, the open year's aside, gets its file now with the stock carried,
// the earliest first.
void ArrastraEjerciciosCortados();
// What a company's opening does before any other file of its open year: a
// year begun and stopped in gets its stock (ArrastraEjerciciosCortados), and
// the open year, new to the company, has its stock carried first, so that
// cut short at any moment a year is either not there or there with its
// stock. Each step passes over its own failure. Whether it made the open
// year's stock file.
bool EmpiezaEjercicioPorSuStock();
void AbreBDStocks();
void CierraBDStocks();

// The latest year before `ejercicio` whose stock file the company has: the
// year a new one carries its stock from. Nothing when there is none.
std::optional<QString> EjercicioAnteriorDeStocks(const QString &ejercicio);
// The first year after `ejercicio` that has a stocks file, if any.
std::optional<QString> EjercicioSiguienteDeStocks(const QString &ejercicio);
// The later years' stock files, in year order: inside a unit of work over
// the open year's file, those it holds (every unit over BaseStocks takes
// them in, as they are once it holds its files); outside one, as they are
// now. A move of the open year reaches them; the latest is the shelf's.
std::vector<dao::DatabaseRef> StocksSiguientes();

} // namespace torvex::data
