#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace torvex::data {

struct ValorFila {
    QString campo;
    QVariant valor;
    // A row that cannot carry this value is better not added at all.
    bool imprescindible = false;
};

using ValoresFila = std::vector<ValorFila>;

// Makes `indice` the current index, seeks the key with "=" and, when it is not
// there, adds a row with the values that `valores` gives (asked only then; no
// values, no row). A row that exists is never changed. Every failing step is
// passed over (a duplicate written meanwhile by another workstation is simply
// refused), and `indice` stays current.
void AnadeSiFalta(const dao::RecordsetRef &rs, const QString &indice, const QVariantList &clave,
                  const std::function<ValoresFila()> &valores);

// A ledger account of a default row: prefix, `ceros` zeros and the ending,
// as the number it spells; nothing when `ceros` is negative.
std::optional<double> CuentaConCeros(const QString &prefijo, int ceros, const QString &final = QString());

} // namespace torvex::data
