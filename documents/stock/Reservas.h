#pragma once

#include <QString>

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// A customer order reserves its lines' units (mode 2, CSTOCKRESERVADO, the
// row naming the order in CSTOCKDOCUPTESALIDA) and a purchase order
// announces them (mode 1, CSTOCKPTEENTRAR), per article and warehouse.

// Run by a save of an order, inside its unit of work and before its writer:
// what changes between the stored lines and the rows that show them now, as
// the stock moves of a save do. Services and lines carried into another
// document reserve nothing. Fails with the engine's error.
void ActualizaPendientesPedido(const Documento &d, const RegistroDocumento &r, int modo);

// Every pending line's units out of the figure again: a customer order
// turned into a delivery note or an invoice no longer reserves them, and a
// purchase order turned into a purchase delivery note or invoice no longer
// announces them.
void LiberaPendientesPedido(const RegistroDocumento &r, int modo);
// The same from the document as it stands.
void LiberaPendientesPedido(const Documento &d, int modo);

// The number the order's rows name: the one a conversion reserved for the
// new order, else the number shown.
double NumeroPedido(const Documento &d, const RegistroDocumento &r);

// Whether the stored customer order of that number and series reserved its
// lines' units: one received from another installation reserved nothing
// (its trace says its road moves no stock), so neither its deletion nor its
// lines served, taken out or changed give any back. A file without the
// trace's table reads as reserved, as orders always did.
bool ReservaSusUnidades(double pedido, const QString &serie);

} // namespace torvex::documents
