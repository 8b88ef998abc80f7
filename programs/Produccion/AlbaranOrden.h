#pragma once

#include "data/produccion/OrdenesProduccion.h"

#include <QString>

#include <optional>
#include <utility>

namespace torvex::documents {
class Documento;
}

namespace torvex::produccion {

// The delivery note of a finished order, as the document window and a
// hidden run make it alike.

// The order's note as stored now: its number and series (the link follows
// the note to another series, and goes with its deletion). Nothing when the
// order has no link, or when the linked note is gone all the same (an
// older link), so such an order gets a new one; nothing too when the note is
// another fiscal year's (MotivoAlbaranDeOtroEjercicio).
std::optional<std::pair<double, QString>> AlbaranGuardadoDeOrden(const QString &numeroOrden);

// Why the order cannot have a delivery note: not finished, or without its
// finished article or customer; empty when it can.
QString MotivoSinAlbaran(const data::OrdenProduccion &orden);

// Why the order cannot be worked on (`que`: "procesar", "eliminar") in the
// open year: its note is of another fiscal year, whose files hold it and
// its invoice. Empty when its note, if any, is the open year's.
QString MotivoAlbaranDeOtroEjercicio(const QString &numeroOrden, const QString &que);

// Fills a delivery note for the order: its customer's header, the finished
// article at the order's cost (raw material plus labour, or labour on a line
// of the labour article), recalculated. An order that has a note gets that
// note loaded first, so that saving rewrites it with exactly these lines.
// False, with the reason in `aviso`, for an order not finished or without
// its finished article or customer, or whose customer does not exist, and
// for one whose note has a line carried on into another document.
bool PreparaAlbaranDeOrden(documents::Documento &d, const data::OrdenProduccion &orden, QString *aviso);

// What the note's window tells of its prices: the finished article goes at
// the order's cost per unit, not at the customer's tariff, and may be
// changed before saving. Empty for an order without cost, whose note takes
// the customer's price.
QString AvisoPrecioAlbaran(const data::OrdenProduccion &orden);

// Stores the note and links it to its order (kind, series, number, fiscal
// year) in one unit of work. A note without a customer is not stored.
// Whether it was.
bool GrabaAlbaranDeOrden(documents::Documento &d, const QString &numeroOrden);

// The hidden run of the order window's "Procesar": the order saved as it
// stands, then its note made (or rewritten) and saved. Returns the note's
// number, or 0 after telling the caller why (`aviso`).
double AlbaranDeOrden(const data::OrdenProduccion &orden, const QString &serie, QString *aviso);

// Deletes a stored order with what it did undone: its delivery note through
// the document deletion (its stock given back), the order's own stock moves,
// its lines and time, in one unit of work. A note that can no longer be
// deleted (invoiced) keeps the order too; a note deleted meanwhile is not
// looked for. False, after the user was told why (`aviso`, or the
// deletion's own message), when nothing was deleted.
bool BorraOrdenConAlbaran(const QString &numero, QString *aviso);

// Why the stored order cannot be deleted: its delivery note is invoiced
// (a line of it went on into an invoice), which the text names. Empty when
// nothing keeps it.
QString MotivoOrdenNoBorrable(const QString &numeroOrden);

// The question asked before an order is deleted: when the order has a
// stored delivery note, it names that note, which goes with the order.
QString PreguntaBorraOrden(const QString &numeroOrden);

inline const QString TextoNoFinalizada = QStringLiteral("No es posible Procesar una orden no finalizada");
inline const QString TextoFaltanDatos =
    QStringLiteral("Para procesar la orden debe tener indicado el articulo final y el cliente");

} // namespace torvex::produccion
