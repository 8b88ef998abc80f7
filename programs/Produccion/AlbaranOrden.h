#pragma once

#include "data/produccion/OrdenesProduccion.h"

#include <QString>

namespace torvex::produccion {

// A finished order turned into a sales delivery note of its customer: the
// article it makes, its units, at the order's cost. The note, the order's
// save with its stock moves and the note's link in the order land in one
// unit of work. Returns the note's number, or 0 after telling the user why
// nothing was made (`aviso`).
double AlbaranDeOrden(const data::OrdenProduccion &orden, const QString &serie, QString *aviso);

// Deletes a stored order with what it did undone: its delivery note through
// the document deletion (its stock given back), the order's own stock moves,
// its lines and time, in one unit of work. A note that can no longer be
// deleted (invoiced) keeps the order too. False, after the user was told
// why (`aviso`, or the deletion's own message), when nothing was deleted.
bool BorraOrdenConAlbaran(const QString &numero, QString *aviso);

inline const QString TextoNoFinalizada = QStringLiteral("No es posible Procesar una orden no finalizada");
inline const QString TextoFaltanDatos =
    QStringLiteral("Para procesar la orden debe tener indicado el articulo final y el cliente");

} // namespace torvex::produccion
