#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace torvex::documents {

class Documento;

// What the loaders of stored documents share: each step stands alone, and
// a field without a value leaves its control as the clearing left it.

// Runs one step; one that fails leaves what it would have written.
void PasoCarga(const std::function<void()> &paso);

// A stored value as a box shows it: numbers with the session's separator
// and no mask, dates as "dd/mm/yyyy", text as it is.
QString TextoGuardado(const QVariant &valor);

// A field into a box, label or combo box, or into a cell of the lines.
void CampoACaja(Documento &d, const dao::Recordset &rs, const QString &campo, const QString &control);
void CampoACelda(Documento &d, const dao::Recordset &rs, const QString &campo, int fila, int columna);

// From a stored header (its fields' prefix): the VAT summary of its three
// classes, the totals with the amounts' mask and the instalment terms.
void ResumenYTotalesACajas(Documento &d, const dao::Recordset &cab, const QString &prefijo);

// The commission of a stored line (its number, article and line, the
// document's kind and the toolbar's series) into columns 19 and 18, when its
// row is of one of the kinds admitted; both cells stay as they are without one.
void ComisionLinea(Documento &d, const dao::Recordset &linea, const QString &prefijoLineas, int fila,
                   const QStringList &admitidos);

} // namespace torvex::documents
