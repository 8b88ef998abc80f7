#pragma once

// The books of the open company checked by plain arithmetic over what is
// stored, never by the engine's own totals: after every step of a run.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace torvex::secuencia {

struct Fallo {
    QString comprobacion; // which rule
    QString detalle;      // what was found, with the figures
};

// What the books held before a step, to compare with after it.
struct Estado {
    std::map<QString, QByteArray> filas; // "file/table" -> every row of the table
    QString ejercicio;             // the year open
    std::set<QString> asientos;    // entry numbers of the year's journal
    std::map<QString, double> stock; // article -> live stock
};

Estado Toma();

// Every rule that does not hold now. `antes` is the state before the step;
// `borrado` when the step deleted something (its entries may leave a gap).
// TORVEX_SECUENCIA_OMITE names rules (comma-separated) left out, to look
// for other faults while one is known.
std::vector<Fallo> Comprueba(const Estado &antes, bool borrado);

// Whether two states hold the same rows (a refused step changes nothing).
bool Iguales(const Estado &a, const Estado &b);
// Which files differ, for the report of a refusal that changed something.
QStringList Diferencias(const Estado &a, const Estado &b);

} // namespace torvex::secuencia
