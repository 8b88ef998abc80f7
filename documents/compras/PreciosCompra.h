#pragma once

#include "platform/dao/Database.h"

#include <vector>

namespace torvex::documents {

struct CabeceraRegistro;
struct RegistroDocumento;

// How the company's purchases update its articles' sale prices
// (empactualizapvp): 1 from the last purchase price, 3 from the average
// cost; anything else leaves them alone.
int ModoActualizacionPrecios();

// After a row of delivery note `numero` has been stored, the sale prices
// of its article's tariffs that have a margin, by the company's mode: 1 the
// margin over the row's price, when the row is the article's last purchase
// (a note older than another that buys it, by date then number, and a
// return to the supplier leave the prices as they are); 3 the margin over
// the average cost the year's purchases give (EstadoCosteArticulo). A tariff
// without a margin keeps its price. The costs themselves follow every
// purchase whatever the mode (GuardaCostesArticulo, run by the writer). A
// row without a price, or an article not on file, changes nothing. Fails
// with the engine's error.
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
