/*
 * Moves one numbering series between its row in the counters table and a set of text cells. Campos
 * ties each cell index to a field, so reading, defaults and writing all depend on that one order.
 * Reads and writes go through the shared recordset RsContadorTabla, which they position by the
 * series code.
 */
#include "data/companias/SeriesEmpresa.h"

#include "data/Filas.h"
#include "data/empresa/Contadores.h"
#include "platform/dao/Error.h"

#include <cmath>

namespace torvex::data {

namespace {

bool busca(const QString &codigo)
{
    return BuscaFila(RsContadorTabla, QStringLiteral("IdContadorIndice"), {codigo});
}

// Whole numbers below 1e15 in size print as plain digits, so 1200.0 gives "1200"; others keep up
// to 15 significant digits, so 2.5 gives "2.5".
QString comoTexto(const QVariant &v)
{
    const double d = v.toDouble();
    if (std::floor(d) == d && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

const std::array<const char *, SerieNumeracion::Contadores> &SerieNumeracion::Campos()
{
    static const std::array<const char *, Contadores> c = {
        "EmpNumPresupuestoVentas",  "EmpNumPedidoVentas",  "EmpNumAlbaranVentas",  "EmpNumFacturaVentas",
        "EmpNumRecibosVentas",      "proximoapunte",       "EmpNumPresupuestoCompras", "EmpNumPedidoCompras",
        "EmpNumAlbaranCompras",     "EmpNumFacturaCompras", "EmpNumRecibosCompras"};
    return c;
}

SerieNumeracion SerieNumeracion::Nueva()
{
    SerieNumeracion s;
    // Cell 5 is "proximoapunte" in Campos; moving that field means changing this index too.
    for (int i = 0; i < Contadores; ++i)
        s.celdas[std::size_t(i)] = i == 5 ? QStringLiteral("1") : QStringLiteral("0");
    return s;
}

std::optional<SerieNumeracion> LeeSerie(const QString &codigo)
{
    try {
        if (!busca(codigo))
            return std::nullopt;
        SerieNumeracion s;
        for (int i = 0; i < SerieNumeracion::Contadores; ++i)
            s.celdas[std::size_t(i)] = comoTexto(RsContadorTabla->value(SerieNumeracion::Campos()[std::size_t(i)]));
        s.descripcion = RsContadorTabla->value("Noserie").toString();
        return s;
    } catch (const dao::Error &) {
        // An engine error while reading looks the same to the caller as a series that is not
        // there.
        return std::nullopt;
    }
}

void EscribeSerie(const QString &codigo, const SerieNumeracion &serie, const std::optional<SerieNumeracion> &leida)
{
    if (codigo.trimmed().isEmpty() || !RsContadorTabla.isSet() || !RsContadorTabla->isOpen())
        return;
    // Taken before the row can be added: a new row has no counters to preserve, so it gets each
    // numeric cell even where it equals `leida`.
    const bool existe = busca(codigo);
    EditaOAnadeFila(RsContadorTabla, QStringLiteral("IdContadorIndice"), {codigo}, [&] {
        RsContadorTabla->setValue("IdContador", codigo);
        for (int i = 0; i < SerieNumeracion::Contadores; ++i) {
            const QString texto = serie.celdas[std::size_t(i)].trimmed();
            // If "120" was read and the cell still says "120" while the row has moved on to 125,
            // the 125 stays.
            if (existe && leida && leida->celdas[std::size_t(i)].trimmed() == texto)
                continue;
            bool ok = false;
            const double n = texto.toDouble(&ok);
            if (ok)
                RsContadorTabla->setValue(SerieNumeracion::Campos()[std::size_t(i)], n);
        }
        RsContadorTabla->setValue("Noserie", serie.descripcion);
    });
}

} // namespace torvex::data
