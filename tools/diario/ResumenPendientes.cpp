/*
 * Collects the due items shown in the day panel and sums them up in four sentences.
 * CalculaPendientes runs one query per kind through recorre, and each row adds one text and one
 * amount to its group. The sentences are then written from the size and total of each group. A
 * database that is not open, or a query that fails at once, leaves its group empty and the others
 * go on.
 */
#include "tools/diario/ResumenPendientes.h"

#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/maestros/Clientes.h"
#include "masters/marco/PiezasMaestro.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/Formats.h"

#include <cmath>

namespace torvex::tools {

namespace {

// The day as a whole serial number, the form in which the query limits are passed; floor removes
// any part of a day.
double serial(const QDate &fecha)
{
    return std::floor(dao::ValueCodec::toSerial(fecha.startOfDay()));
}

// Gives an empty text for null, a formatted date when the value can be read as one, and otherwise
// the raw text.
QString fecha(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return ui::FormateaFecha(v.toDateTime().date());
    return v.toString();
}

// Hands each row to fila, which reads the columns by their place in the SELECT, so a change in the
// column order must be made in the callers' indexes too. An error ends the walk but keeps the rows
// already handed over.
template <typename Fila>
void recorre(const dao::DatabaseRef &base, const QString &sql, const dao::Params &params, Fila fila)
{
    if (!base)
        return;
    try {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
        for (; !rs->eof(); rs->MoveNext())
            fila(*rs);
        rs->Close();
    } catch (const dao::Error &) {
    }
}

} // namespace

std::pair<QDate, QDate> RangoIntervalo(double dias, const QDate &hoy)
{
    // Whole days, held between 0 and 36500 before the conversion to an integer: 5.7 days on the
    // 10th give the 5th to the 15th.
    const double n = std::max(0.0, std::floor(dias));
    const qint64 d = qint64(std::min(n, 36500.0));
    return {hoy.addDays(-d), hoy.addDays(d)};
}

QString ImportePendiente(double total)
{
    return ui::FormateaNumero(total, QStringLiteral("#,##0.00")) + QLatin1Char(' ') + data::sesionEmpresa().MonedaEmpresa;
}

ResumenPendientes CalculaPendientes(const QDate &desde, const QDate &hasta)
{
    ResumenPendientes r;
    using R = ResumenPendientes;
    auto &recibos = r.grupos[R::Recibos];
    // The upper limit is the start of the following day, left out, so a due date with a time on
    // the last day still counts: with the last day at 100, 100.75 is below 101.
    recorre(data::BaseRecibosCartera,
            QStringLiteral("SELECT ACUCARTERANUMRECIBO, ACUCARTERAFACTURA, ACUCARTERACODIGOCLIENTE, "
                           "ACUCARTERADESCRICLIENTE, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA "
                           "WHERE ACUCARTERAVENCIMIENTO >= ? AND ACUCARTERAVENCIMIENTO < ? "
                           "AND ACUCARTERARNUMREMESAS IS NULL"),
            {serial(desde) + 1, serial(hasta) + 1}, [&](dao::Recordset &rs) {
                const double importe = rs.value(5).toDouble();
                recibos.total += importe;
                recibos.elementos << rs.value(3).toString() + QLatin1Char(' ') + fecha(rs.value(4)) + QLatin1Char(' ')
                                         + masters::NumeroLlano(importe);
            });
    auto &periodicos = r.grupos[R::Periodicos];
    // DATEVALUE drops the time of day, so both limits can be inclusive here. The amount of an item
    // is its units times its price.
    recorre(data::BaseClientes,
            QStringLiteral("SELECT clientescycarticulo, clientescyccliente, clientescycdescrip, clientescycfecvcto, "
                           "clientescycunidades, clientescycprecio, clientescycfecbaja FROM clientescyctabla "
                           "WHERE DATEVALUE(clientescycfecvcto) >= ? AND DATEVALUE(clientescycfecvcto) <= ? "
                           "ORDER BY clientescyccliente"),
            {serial(desde), serial(hasta)}, [&](dao::Recordset &rs) {
                periodicos.total += rs.value(4).toDouble() * rs.value(5).toDouble();
                periodicos.elementos << rs.value(1).toString() + QLatin1Char(' ') + rs.value(2).toString();
            });
    // Both remittance kinds share this query and differ in the condition, a fixed text given by
    // the two calls below.
    const auto remesas = [&](R::Tipo tipo, const QString &donde) {
        auto &g = r.grupos[tipo];
        recorre(data::BaseRecibosCartera,
                QStringLiteral("SELECT REMESABANCO, REMESAIMPORTE, REMESAFECHA FROM REMESAS WHERE ") + donde, {},
                [&](dao::Recordset &rs) {
                    const double importe = rs.value(1).toDouble();
                    g.total += importe;
                    g.elementos << fecha(rs.value(2)) + QStringLiteral(". Importe: ") + masters::NumeroLlano(importe);
                });
    };
    remesas(R::RemesasSinAbonar, QStringLiteral("REMESAABONADA = '0' AND REMESADISCO = '1'"));
    remesas(R::RemesasSinSoporte, QStringLiteral("REMESADISCO IS NULL"));

    // The sentences come last because counts and totals are complete only after the queries. The
    // panel puts "Hay" before them, so each begins with its number.
    const auto n = [&](R::Tipo t) { return QString::number(r.grupos[t].elementos.size()); };
    const auto importe = [&](R::Tipo t) { return QStringLiteral(" por un importe de ") + ImportePendiente(r.grupos[t].total); };
    r.lineas[R::Recibos] = n(R::Recibos) + QStringLiteral(" efectos que vencen entre el ") + ui::FormateaFecha(desde)
                           + QStringLiteral(" y el ") + ui::FormateaFecha(hasta) + importe(R::Recibos);
    r.lineas[R::Periodicos] =
        n(R::Periodicos) + QStringLiteral(" posibles conceptos al cobro por vencimiento de facturación automática")
        + importe(R::Periodicos);
    r.lineas[R::RemesasSinAbonar] =
        n(R::RemesasSinAbonar) + QStringLiteral(" remesas pendientes de abonar") + importe(R::RemesasSinAbonar);
    r.lineas[R::RemesasSinSoporte] = n(R::RemesasSinSoporte)
                                     + QStringLiteral(" remesas pendientes de generar soporte magnético")
                                     + importe(R::RemesasSinSoporte);
    return r;
}

} // namespace torvex::tools
