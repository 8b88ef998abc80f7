/*
 * Holds a table's rows untouched and sorts only orden_, a list of row numbers; actual_ is a
 * position in that list, not in filas_. Orden chooses the key columns and sorts, and Busca then
 * relies on that sort for its binary search. Both use ComparaValores, so the order and the search
 * agree on what is equal.
 */
#include "exchange/fuentes/TablaEnMemoria.h"

#include <algorithm>
#include <numeric>

namespace torvex::exchange {

int ComparaValores(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const bool na = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Int ||
                    a.typeId() == QMetaType::LongLong;
    const bool nb = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Int ||
                    b.typeId() == QMetaType::LongLong;
    // One numeric side is enough to compare as numbers: the text "10" against the number 9 gives
    // 1. Two texts, or a text that is no number, fall through to the text comparison, where "10"
    // comes before "9".
    if (na || nb) {
        bool oka = false, okb = false;
        const double x = a.toString().trimmed().toDouble(&oka);
        const double y = b.toString().trimmed().toDouble(&okb);
        if (oka && okb)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

TablaEnMemoria::TablaEnMemoria(QStringList campos, std::vector<Fila> filas, QHash<QString, QList<int>> indices)
    : campos_(std::move(campos)), filas_(std::move(filas))
{
    for (auto it = indices.cbegin(); it != indices.cend(); ++it)
        indices_.insert(it.key().toUpper(), it.value());
    orden_.resize(filas_.size());
    std::iota(orden_.begin(), orden_.end(), size_t(0));
}

bool TablaEnMemoria::Orden(const QString &indice)
{
    // An unknown index leaves the order, its key and the position as they were.
    const auto it = indices_.constFind(indice.toUpper());
    if (it == indices_.cend())
        return false;
    clave_ = *it;
    std::iota(orden_.begin(), orden_.end(), size_t(0));
    // Stable, so rows with equal keys keep the order in which they were read.
    std::stable_sort(orden_.begin(), orden_.end(), [this](size_t x, size_t y) {
        for (int c : clave_) {
            const int r = ComparaValores(filas_[x][size_t(c)], filas_[y][size_t(c)]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    actual_ = 0;
    return true;
}

QVariant TablaEnMemoria::Valor(const QString &campo) const
{
    if (Fin())
        return QVariant();
    for (int c = 0; c < campos_.size(); ++c)
        if (campos_[c].compare(campo, Qt::CaseInsensitive) == 0)
            return filas_[orden_[actual_]][size_t(c)];
    return QVariant();
}

int TablaEnMemoria::compara(const Fila &f, const QVariantList &clave) const
{
    // Only the columns present in both keys are compared, so a shorter key matches on its first
    // columns.
    for (int i = 0; i < clave.size() && i < clave_.size(); ++i)
        if (const int r = ComparaValores(f[size_t(clave_[i])], clave[i]); r != 0)
            return r;
    return 0;
}

bool TablaEnMemoria::Busca(const QVariantList &clave)
{
    // Past the end before anything else, so a failed search leaves Fin() true and Valor gives
    // Null.
    actual_ = orden_.size();
    if (clave_.isEmpty())
        return false;
    const auto it = std::lower_bound(orden_.begin(), orden_.end(), clave,
                                     [this](size_t fila, const QVariantList &k) { return compara(filas_[fila], k) < 0; });
    // lower_bound gives the first row not below the key, which may be a greater one; only an equal
    // row counts, and of several equal ones it is the first.
    if (it == orden_.end() || compara(filas_[*it], clave) != 0)
        return false;
    actual_ = size_t(it - orden_.begin());
    return true;
}

} // namespace torvex::exchange
