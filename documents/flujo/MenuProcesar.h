#pragma once

#include "documents/flujo/Conversion.h"

namespace torvex::documents {

class Documento;

// Which conversions the processing menu offers for the document shown:
// "Pedido", "Albarán" and "Factura". A quotation, order or delivery note
// offers the next kinds that take part in the sales cycle while none of its
// lines was carried on; a purchase order offers a delivery note and an
// invoice and a purchase delivery note an invoice, whatever their lines;
// every other kind offers none.
struct OpcionesProcesar {
    bool pedido = false;
    bool albaran = false;
    bool factura = false;
};
OpcionesProcesar MuestraMenuProcesar(const Documento &d, const CicloVentas &ciclo);

} // namespace torvex::documents
