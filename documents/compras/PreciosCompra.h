#pragma once

#include "platform/dao/Database.h"

#include <vector>

namespace torvex::documents {

struct CabeceraRegistro;
struct RegistroDocumento;

// How the company's purchases update its articles (empactualizapvp):
// 1 sale prices from the last purchase price, 3 average cost and sale prices
// from it, 4 average cost only; anything else leaves the articles alone.
int ModoActualizacionPrecios();

// After a row of delivery note `numero` has been stored, its article's last
// purchase price (the row's unit price) and, by the company's mode, its
// average cost and the sale prices of the tariffs that have a margin (the
// margin over the cost); a tariff without a margin keeps its price. A note
// older than another that buys the article (by date, then number) is not its
// last purchase: it leaves the last price, and the prices that follow it,
// as they are. The average is every
// stored delivery-note line of the article in the fiscal year, this one
// included, amount over units, to cents; with no units to divide by it stays
// as it was, and so do the prices that follow it. A company that values its
// articles at their average cost (CosteEsPrecioMedio) keeps the average in
// every mode, its prices going by the mode alone. A row without a price, or an article not on file,
// changes nothing. Fails with the engine's error.
void ActualizaPreciosArticulos(const RegistroDocumento &r, int fila, double numero);

// After an invoice row has been stored: when the supplier keeps its price
// list from its invoices, the row's unit price (before the line discount)
// becomes its price of the article; a new price row also takes the line's
// description; a price cell that holds no number leaves the stored price.
// Fails with the engine's error.
void ActualizaPrecioProveedor(const RegistroDocumento &r, int fila);

// Whether the supplier of the document keeps its price list from its invoices.
bool ProveedorActualizaTarifas(const CabeceraRegistro &h);

} // namespace torvex::documents
