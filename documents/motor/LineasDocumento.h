#pragma once

#include <QString>

#include <optional>

namespace torvex::documents {

class Documento;

// The article typed into column 0 of a row. A code of digits shorter than
// ten is filled with zeros on the left; one longer than ten is a barcode,
// replaced by the code of the article whose barcode text it is (the cell is
// emptied when none is). The line is then filled from the article, and a
// code of digits typed on the grid's last row adds a row below.
//
// A till's line charges what its ticket collected: its own article typed
// again (`antes` is the cell as it was) reads nothing anew, and the line is
// left as it is, in the VAT class the till gave it.
struct EntradaArticulo {
    int columna = 1;       // where the cursor goes: 3 past a description, else 1
    bool leido = false;    // an article was read into the line
    bool sinCambio = false; // the line stays as it was: nothing to work out again
};
EntradaArticulo EntraArticulo(Documento &d, int fila, const QString &antes = {});

// Whether what was typed into a row's article cell may end its edit, read
// as EntraArticulo reads it: a code that names an article, or one the user
// created when asked; else the cell keeps the typing, to be mended where it
// was typed. Nothing typed, and a barcode (which names its article or
// empties the line), are no fault. `creado` takes the code of an article
// created then.
bool AceptaArticuloTecleado(Documento &d, const QString &tecleado, QString *creado = nullptr);

// Characters the cell editor takes in a column: 25 for the article code,
// 50 for the description, 100 elsewhere.
int LongitudEdicion(int columna);

// A line carried into another document takes no edit, and the two narrow
// button columns never do.
bool CeldaEditable(const Documento &d, int fila, int columna);

// A loaded document the company does not let change any more (a posted
// sales or purchase invoice under the company's lock): the user is told.
bool ModificacionBloqueada(const Documento &d);
// Tells the user that posted invoices are locked, and where the company's
// switch for it is: under Compras for purchase invoices, Ventas otherwise.
void AvisaFacturasBloqueadas(bool compras);

// Takes the line of a row out of the document: not one carried into another
// document, nor one of a posted invoice under the company's lock. The
// stored document changes with its next save, all in one unit of work with
// the totals, journal and receipts it carries; until then only the lines
// shown change. The extended descriptions move up with the rows, then the
// line on row `recalcular` (when it holds an article) and the totals are
// worked out again. Returns whether the line went.
bool BorraLinea(Documento &d, int fila, int recalcular);

// An empty line above the row; the rows below, and their extended
// descriptions, move down.
void InsertaLinea(Documento &d, int fila);


} // namespace torvex::documents
