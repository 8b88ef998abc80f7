#pragma once

#include "data/Esquema.h"

#include <QString>

#include <array>

namespace torvex::data {

// The sales documents (invoices, delivery notes, orders) share one header and
// one line layout; the sales cycle copies documents between kinds field by
// field by position, so every kind's tables are generated from the same
// description and only the names below differ.
struct TipoDocumentoVentas {
    QString tablaCabecera;   // "FacturaTabla"
    QString prefijoCabecera; // "FACTURA": every header field name starts with it
    QString prefijoIndices;  // "Factura": <prefix>NumIndice, FechaIndice, ClienteIndice
    // Suffixes of header fields 63 to 65: each kind names the other kinds'
    // numbers there, in its own order.
    std::array<QString, 3> referencias;
    QString tablaLineas;   // "FACTURASLineas"
    QString prefijoLineas; // "FACTURAS2"
    QString indiceLineas;  // "FACTURASLineaIndice"
};

const TipoDocumentoVentas &DocumentoFacturas();
const TipoDocumentoVentas &DocumentoAlbaranes();
const TipoDocumentoVentas &DocumentoPedidos();

// Field counts of the full layouts and of their till / point-of-sale tails,
// which the per-user print copies leave out.
constexpr int CamposCabeceraVentas = 84;
constexpr int CamposCajaCabeceraVentas = 3;
constexpr int CamposLineasVentas = 47;
constexpr int CamposTpvLineasVentas = 5;

// The header table of a kind: 84 fields and its three indexes (number and
// series primary, date, customer).
TablaEsquema CabeceraVentas(const TipoDocumentoVentas &tipo);

// The lines table of a kind: 47 fields and its primary index on number,
// line and series.
TablaEsquema LineasVentas(const TipoDocumentoVentas &tipo);

// The header without the till code, session and cash count, and the lines
// without the point-of-sale prices and offer: the layouts of the print copies.
TablaEsquema CabeceraVentasSinCaja(const TipoDocumentoVentas &tipo);
TablaEsquema LineasVentasSinTpv(const TipoDocumentoVentas &tipo);

} // namespace torvex::data
