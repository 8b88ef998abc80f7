#pragma once

#include <QString>

namespace torvex::masters {

// What a recalculation did.
struct ResultadoRecalculo {
    bool representanteExiste = false;
    bool hecho = false;      // the rows were rebuilt; false: nothing changed
    qint64 recalculadas = 0; // rows written
    qint64 liquidadasQueCambian = 0; // rows settled before that now come to another figure
    QString error;           // why nothing changed
};

// RecalcularComisiones: rebuilds a representative's commission rows from
// the lines of the fiscal year's invoices and returns, whose header names
// the representative, with the rates and the representative's record as
// they stand now: each line gets the row its save writes, with the rate a
// line of its article gets when it is entered (documents::
// TasaComisionRepresentante; 0 the brackets' marker for a representative on
// brackets), on the sale its save works it out on (its amount less its
// green-dot fee and its share of the general discount; a credit invoice's
// line negative, a return's counted against the invoices by its kind), its
// article's cost on the invoice's date (documents::CosteArticulo). A month
// recalculated is the month saved where no rate changed. `conAutomaticas`
// takes in the lines made by periodic invoicing too; without it their rows
// stay as they are, what was paid for them too. Every other invoice and
// return row of the representative is rebuilt, a settled one too (the rows
// of its orders, notes and quotations stay as they are): what a settlement paid is
// kept with it (data::LiquidaComisiones), and a row that changes takes the
// difference to the next settlement. The whole run is one unit of work: a
// failure leaves the rows as they were.
ResultadoRecalculo RecalcularComisiones(const QString &representante, bool conAutomaticas);

} // namespace torvex::masters
