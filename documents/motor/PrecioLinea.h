#pragma once

#include "documents/motor/RegistroDocumento.h"
#include "platform/ui/LecturaCifras.h"

#include <QString>

#include <optional>

namespace torvex::dao {
class Recordset;
}

namespace torvex::documents {

class Documento;

// The unit price of a line just filled from an article, and the price
// column's choice list. Sales: the customer's own prices for the article
// when it has them, else the article's tariffs, both by the customer's
// tariff letter. Purchases: the document supplier's price, else the
// article's cost by the company's cost-price option.
// `articulo` stands on the article; `codigo` is its trimmed code.
// Every price written, and those of the choice list, have the company's
// price decimals (see PrecioDeLinea).
void ResuelvePrecioLinea(Documento &d, int fila, dao::Recordset &articulo, const QString &codigo);

// A line's unit price carries the company's price decimals: it is rounded to
// them once, when it enters the line, so that the figure the cell shows is
// the one the line amount is worked out with, the save stores and the
// document prints. The article keeps its own figure. A document without a
// price mask shows the price as it is, and keeps it so.
double PrecioDeLinea(const Documento &d, double precio);

// The price the user typed or picked into the price cell of a row, rounded
// as PrecioDeLinea says; when the typed price had more decimals the cell
// takes the rounded one and the user is told. Returns whether it was rounded.
bool EntraPrecioTecleado(Documento &d, int fila);

// What the article window tells when a price entered has more decimals than
// the company keeps: the article keeps it, but every document bills it at
// `precio` (already rounded), and where the price decimals are set up.
QString AvisoPrecioDeArticulo(int decimales, double precio);

// A line's quantity carries the company's quantity decimals, as its price
// carries the price decimals, so that the figure shown is the one charged:
// the quantity typed into a row's quantity cell is rounded to them (none
// without a mask); when it had more the cell takes the rounded one and the
// user is told, once, what it became and where the setting is. Returns
// whether it was rounded.
bool EntraCantidadTecleada(Documento &d, int fila);

// What the user is told when a typed quantity had more decimals than the
// company keeps: what it became and where goods sold by weight are set up.
QString AvisoCantidadRedondeada(int decimales, double cantidad);

// In a customer return a line's units are the units given back, typed
// positive: the return's kind makes them a refund, and a negative would
// charge the customer and take them out of stock. Whether the units of a
// line of that kind are refused, and the words the refusal says, where they
// are typed and when a return that holds them is saved.
bool UnidadesRechazadas(const QString &tipoDocumento, double cantidad);
QString RechazoUnidadesDevolucion();

// The unit price that gives a line the amount another road fixed for it
// (the till's share of what a ticket collected, without its VAT): the
// line's amount worked out from it as every document works it (quantity ×
// price, less the line's discounts, rounded by `regla`) is that amount to
// the cent, so that the figures shown multiply out. It has the fewest
// decimals, from `decimalesMinimos` up to the five a price column shows;
// nothing when the line has no units or no price could give it.
std::optional<double> PrecioParaImporte(const LineaRegistro &linea, Importe importe, int decimalesMinimos,
                                        const ReglaDocumento &regla);

// What a price typed into a document takes: no sign, up to the decimals a
// line keeps. A credit or a return is typed with its units, never with its
// price; a price stored below 0 (brought by an import) still loads, as only
// what is typed is judged.
ui::TipoCifra TipoPrecio();

// The display format of the price column: the company's price mask, with
// room for the decimals of a price stored with more than the company uses
// now (before it lowered them, or brought by an import), so that such a
// price shows the figure the line is worked out with.
QString FormatoColumnaPrecio(const QString &mascaraPrecios);

} // namespace torvex::documents
