/*
 * Adds up a representative's commission rows by month and works out what the target brackets earn
 * on top. LeeTramos fills a bracket table owned by the caller, who then passes it to
 * LeeComisiones. That one reads the rows first and calls ComisionPorTramos at most once per month,
 * because the brackets apply to a month's whole bracketed sales, not to single rows.
 */
#include "masters/representantes/ComisionesMensuales.h"

#include "data/companias/Comisiones.h"
#include "data/maestros/Representantes.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"

#include <cmath>

namespace torvex::masters {

void LeeTramos(const QString &representante, TablaTramos &t)
{
    try {
        auto rs = data::BaseRepresentantes->OpenRecordset(
            QStringLiteral("SELECT TRAMOOBJETIVO, DESDE, HASTAEL, COMOBJETIVO FROM OBJETIVO WHERE CODOBJETIVO = ? "
                           "ORDER BY TRAMOOBJETIVO"),
            dao::RecordsetType::Snapshot, {representante});
        t.NumeroTramos = double(rs->recordCount());
        for (; !rs->eof(); rs->MoveNext()) {
            if (rs->value(0).isNull())
                continue;
            // The bracket's own number places it; one out of range still counts.
            const double k = std::rint(rs->value(0).toDouble());
            if (k < 0 || k > TablaTramos::MaximoTramo)
                continue;
            const auto i = std::size_t(k);
            const auto pon = [&](int campo, double &destino) {
                if (!rs->value(campo).isNull())
                    destino = rs->value(campo).toDouble();
            };
            pon(1, t.TramoDesde[i]);
            pon(2, t.TramoHasta[i]);
            pon(3, t.TramoPorcentaje[i]);
        }
    } catch (const dao::Error &) {
        // Entries written before the failure stay in the arrays; a count of 0 keeps
        // ComisionPorTramos from reading them.
        t.NumeroTramos = 0;
    }
}

std::int64_t ComisionPorTramos(double ventas, const TablaTramos &t)
{
    // The count comes from the rows read, skipped ones included, so it can pass 1000; the cap
    // keeps k within the arrays.
    const double n = std::min(std::rint(t.NumeroTramos), double(TablaTramos::MaximoTramo));
    double tomado = 0;
    std::int64_t comision = 0;
    for (std::size_t k = 1; double(k) <= n; ++k) {
        // With brackets 1 to 1000 at 2 % and 1001 to 3000 at 3 %, sales of 2500 put 1000 in the
        // first (20) and the remaining 1500 in the second (45), 65 in all. Negative sales of -200
        // are below the first width, so they fall there whole and give -4.
        const double ancho = t.TramoHasta[k] - t.TramoDesde[k] + 1;
        const double resto = ventas - tomado;
        const double importe = resto > ancho ? ancho : resto;
        tomado += importe;
        // Each share rounded by itself, halves to the even neighbour.
        comision += std::int64_t(std::nearbyint(importe * t.TramoPorcentaje[k] / 100));
    }
    return comision;
}

int MesDeFecha(const QString &fecha)
{
    bool ok = false;
    // "05/11/2024" gives 11; "5/11/2024" gives "1/", which does not convert. The number is not
    // checked against 12 here, so the caller does it before using it as an index.
    const int mes = fecha.trimmed().mid(3, 2).toInt(&ok);
    return ok ? mes : 0;
}

ListadoComisiones LeeComisiones(const QString &representante, const TablaTramos &tramos)
{
    ListadoComisiones l;
    std::array<bool, 13> conFilas{};
    try {
        auto rs = data::BaseComisiones->OpenRecordset(
            QStringLiteral("SELECT COMICOMISION, COMIIMPCOMISION, COMIFECHALIQUID, COMIPRECIOVENTA, COMIPRECIOCOSTE, "
                           "COMIUNIDADCOSTE, COMISIONESDOCUMENTO FROM COMISIONESTAB WHERE COMIREPRESENTANTE = ? AND "
                           "(COMISIONESDOCUMENTO IN ('FACT', 'DEVO', '') OR COMISIONESDOCUMENTO IS NULL)"),
            dao::RecordsetType::Snapshot, {representante.trimmed()});
        for (; !rs->eof(); rs->MoveNext()) {
            const int m = MesDeFecha(rs->value(2).toString());
            if (m < 0 || m > 12)
                continue;
            // A return's row, stored with the figures of its lines, takes
            // back what it returns.
            const QString tipo = rs->value(6).toString();
            const double venta = data::CifraComision(tipo, rs->value(3).toDouble());
            if (rs->value(0).toDouble() == PorcentajeTramos)
                l.VentasSujetasTabla[std::size_t(m)] += venta;
            // A row without a readable month stops here: its sales may have gone into entry 0,
            // which the closing loop from 1 to 12 does not touch.
            if (m == 0)
                continue;
            MesComisiones &mes = l.meses[std::size_t(m)];
            mes.comisiones += data::ComisionDeFila(tipo, rs->value(1).toDouble());
            mes.ventas += venta;
            mes.coste += data::CifraComision(tipo, rs->value(4).toDouble() * rs->value(5).toDouble());
            conFilas[std::size_t(m)] = true;
        }
    } catch (const dao::Error &) {
        // No rows to read: the listing is that of a representative without commissions.
    }
    for (std::size_t m = 1; m <= 12; ++m) {
        MesComisiones &mes = l.meses[m];
        // Half a cent rounds as the rows add up, not as their running sum falls.
        mes.ventas = SumaExacta(mes.ventas);
        mes.comisiones = SumaExacta(mes.comisiones);
        mes.coste = SumaExacta(mes.coste);
        l.VentasSujetasTabla[m] = SumaExacta(l.VentasSujetasTabla[m]);
        // Worked out from totals already passed through SumaExacta and before the bracket
        // commission is added: sales 1000, commissions 50 and cost 600 leave 350, and a bracket
        // commission of 20 then lifts commissions to 70 with the margin still 350.
        if (conFilas[m])
            mes.margen = SumaExacta(mes.ventas - mes.comisiones - mes.coste);
        if (l.VentasSujetasTabla[m] != 0)
            l.ComisionTabla[m] = ComisionPorTramos(l.VentasSujetasTabla[m], tramos);
        // The margin leaves the bracket commission out.
        mes.comisiones += double(l.ComisionTabla[m]);
    }
    return l;
}

} // namespace torvex::masters
