#include "data/produccion/NumeracionProduccion.h"

#include "data/maestros/Articulos.h"
#include "data/maestros/Escandallos.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace torvex::data {

namespace {

std::optional<double> enteroDe(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || !std::all_of(c.begin(), c.end(), [](QChar ch) { return ch.isDigit(); }))
        return std::nullopt;
    return c.toDouble();
}

QString diezCifras(double n) { return QString::number(qint64(n)).rightJustified(10, u'0'); }

// The numeric values of one column of a table, as read.
std::optional<std::vector<double>> numeros(const dao::DatabaseRef &base, const QString &sql, const char *campo)
{
    if (!base || !base->isOpen())
        return std::nullopt;
    try {
        std::vector<double> v;
        auto rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->MoveNext())
            if (auto n = enteroDe(rs->value(campo).toString()))
                v.push_back(*n);
        return v;
    } catch (const dao::Error &) {
        return std::nullopt;
    }
}

QString siguiente(const std::vector<double> &v)
{
    const auto m = std::max_element(v.begin(), v.end());
    if (m == v.end() || *m >= 9999999999.0)
        return QStringLiteral("0000000001");
    return diezCifras(*m + 1);
}

} // namespace

QString CodigoDiezCifras(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return enteroDe(c) ? c.rightJustified(10, u'0') : c;
}

QString CalculaSiguienteEscandallo()
{
    const auto v = numeros(BaseEscandallos, QStringLiteral("SELECT ESCANCODIGO FROM ESCANTABLA"), "ESCANCODIGO");
    return siguiente(v.value_or(std::vector<double>{}));
}

QString CalculaSiguienteArticulo()
{
    const auto v = numeros(BaseArticulos, QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla"), "ArtCodigo");
    if (!v)
        return {};
    // The expenses' own article holds the last code of all: the next code
    // follows the greatest below it, and where none is left above that one,
    // the first free code.
    std::vector<double> debajo;
    std::copy_if(v->begin(), v->end(), std::back_inserter(debajo), [](double n) { return n < 9999999999.0; });
    const auto m = std::max_element(debajo.begin(), debajo.end());
    if (m == debajo.end())
        return diezCifras(1);
    if (*m + 1 < 9999999999.0)
        return diezCifras(*m + 1);
    return PRIMERARTICULOLIBRE();
}

QString PRIMERARTICULOLIBRE()
{
    auto v = numeros(BaseArticulos, QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla"), "ArtCodigo");
    if (!v)
        return {};
    std::sort(v->begin(), v->end());
    // A code 0, or a number stored twice in other widths, is passed over:
    // stopping at it would hand out a code already taken.
    double i = 1;
    for (double n : *v) {
        if (n < i)
            continue;
        if (n != i)
            break;
        ++i;
    }
    return diezCifras(i);
}

} // namespace torvex::data
