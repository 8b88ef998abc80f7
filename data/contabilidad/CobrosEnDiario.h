#pragma once

#include <QString>

namespace torvex::data {

// What was collected (or paid) on an invoice's receipts that the portfolio
// no longer holds, in the company's currency, and on how many receipts:
// - the collections the portfolio recorded as it removed their receipts
//   (LiquidacionesDelDocumento), whose entries still stand: an entry of the
//   open journal the user has since deleted no longer counts;
// - and, for collections posted before that record was kept, the open
//   journal's collection lines of the invoice's number and series on the
//   party's account (`tercero` is its code), less what the receipts still
//   in the portfolio outside any remittance were paid beyond what the
//   record holds of them.
// The invoice is the one of fiscal year `ejercicio`, side, number and series.
struct CobrosEnDiario {
    double importe = 0;
    int lineas = 0;
};
CobrosEnDiario CobrosSinRecibo(const QString &ejercicio, bool compra, double factura, const QString &serie,
                               const QString &tercero);

} // namespace torvex::data
