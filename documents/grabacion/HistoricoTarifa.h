#pragma once

namespace torvex::documents {

class Documento;
struct RegistroDocumento;

// For a customer that keeps prices of its own (TarifaPropiaCliente 1): the
// price of an invoice or return line (grid row) becomes the customer's price
// for the article, in the column of its tariff letter ("A" to "E", any other
// the first), with the line's description; a price cell that holds no
// number leaves the stored price. The row of the customer and article is
// added or rewritten; its other prices stay. Runs inside the save's unit of
// work and fails with it.
void HistoricoTarifa(const Documento &d, const RegistroDocumento &r, int fila);

} // namespace torvex::documents
