#pragma once

#include "data/Esquema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace torvex::data {

// Commission rows of the sales documents' lines, per fiscal year:
// "Comisiones<year>.MDB". A row is keyed by document number, article, line,
// document kind and series, so two documents of one kind with the same
// number in different series keep their own rows.
const EsquemaFichero &EsquemaComisiones();

extern dao::DatabaseRef BaseComisiones;
extern dao::RecordsetRef RsCOMISIONESTAB;

void CreaBDComisiones();
void AbreBDComisiones();
void CierraBDComisiones();

// The commission of one stored line of a sales document.
struct FilaComision {
    double documento = 0;
    QString serie;          // the document's series ("00", "AB", ...)
    QString tipoDocumento;  // "PRES", "PEDI", "ALBA", "FACT" or "DEVO"
    QString articulo;
    double linea = 0;
    QString representante;  // the document's representative
    double porcentaje = 0;  // 100: settled by the representative's target brackets
    double importeComision = 0;
    QString fecha;          // the document's date, "dd/mm/yyyy"
    double importeLinea = 0;
    double precioCoste = 0; // unit cost of the article when the row is written
    double cantidad = 0;
    QString codigoCliente;
    QString nombreCliente;
    // The caller found no row of this document stored (a number just drawn):
    // the row is added without looking for one.
    bool sinPrevia = false;
};

// Writes the row of one line through the open recordset: the row of the
// same key is rewritten (back to not settled), or one is added. A line
// whose percentage is 0 has no row: nothing is written and the result is
// false. Runs inside the caller's unit of work; a refused value fails with
// the engine's error and leaves the recordset without a pending edit.
bool GuardaComision(const FilaComision &fila);

// A line's commission to the company's coin, once: a cent, or a whole
// peseta in a company kept in pesetas, halves away from zero. Its row keeps
// it so (GuardaComision) and every sum of rows takes each row through it
// (ComisionDeFila), so that what the commissions window adds up, the
// listings print and a settlement pays is one figure, a row an earlier
// build kept unrounded included.
double RedondeaComision(double importe, bool pesetas);
double RedondeaComision(double importe);

// A figure of a commission row as every sum counts it: a return's ("DEVO")
// against the invoices whatever sign it was stored with (its units typed as
// returned or as a charge taken back), any other row's as it is. A row
// holds its line's figures as the document stores them.
double CifraComision(const QString &tipoDocumento, double cifra);
// A row's commission as every sum counts it: rounded once, and a return's
// against the invoices.
double ComisionDeFila(const QString &tipoDocumento, double importe);

// Deletes every row of one document (number, kind and series); the rows
// deleted.
qint64 BorraComisionesDocumento(double documento, const QString &tipoDocumento, const QString &serie);

} // namespace torvex::data
