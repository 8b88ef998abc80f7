#pragma once

#include "platform/dao/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace torvex::documents {

class Documento;

// What the loaders of stored documents share: each step stands alone, and
// a field without a value leaves its control as the clearing left it.

// A row as the loaders read it: the current row of a recordset, or a row
// gathered in memory before it is ever stored (its field names in
// capitals). A field the row lacks reads as no value.
class FilaLeida
{
public:
    using Valores = QHash<QString, QVariant>;
    FilaLeida(const dao::Recordset &rs) : rs_(&rs) {}
    FilaLeida(const Valores &v) : valores_(&v) {}
    QVariant value(const QString &campo) const;

private:
    const dao::Recordset *rs_ = nullptr;
    const Valores *valores_ = nullptr;
};

// Runs one step; one that fails leaves what it would have written.
void PasoCarga(const std::function<void()> &paso);

// A stored value as a box shows it: numbers with the session's separator
// and no mask, dates as "dd/mm/yyyy", text as it is.
QString TextoGuardado(const QVariant &valor);

// A field into a box, label or combo box, or into a cell of the lines.
void CampoACaja(Documento &d, const FilaLeida &rs, const QString &campo, const QString &control);
void CampoACelda(Documento &d, const FilaLeida &rs, const QString &campo, int fila, int columna);

// From a stored header (its fields' prefix): the VAT summary of its three
// classes, the totals with the amounts' mask and the instalment terms.
void ResumenYTotalesACajas(Documento &d, const FilaLeida &cab, const QString &prefijo);

// The commission of a stored line (its number, article and line, the
// document's kind and the toolbar's series) into columns 19 and 18, when its
// row is of one of the kinds admitted; both cells stay as they are without one.
void ComisionLinea(Documento &d, const FilaLeida &linea, const QString &prefijoLineas, int fila,
                   const QStringList &admitidos);

} // namespace torvex::documents
