/*
 * Reads a customer's ledger lines and adds up its sales by month. Both ledger calls trim the
 * account and pass it to LeeExtracto with the same newest-first order, the dated one adding a
 * period. The sales call picks a database and a query by source name, then walks one snapshot and
 * adds the lines to their month's slot. Failure comes back as an empty optional, so it can be told
 * from a customer without sales, who gets twelve months of zeros.
 */
#include "masters/clientes/ExtractoCliente.h"

#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/motor/CosteArticulo.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

#include <algorithm>

namespace torvex::masters {

std::optional<QList<LineaExtracto>> ExtractoCliente::Apuntes(const QString &cuenta)
{
    return LeeExtracto(cuenta.trimmed(), OrdenExtracto::MasRecientePrimero);
}

std::optional<QList<LineaExtracto>> ExtractoCliente::Apuntes(const QString &cuenta, const QString &desde,
                                                             const QString &hasta)
{
    const QDate d = ui::LeeFecha(desde.trimmed());
    const QDate h = ui::LeeFecha(hasta.trimmed());
    // One bad date refuses the whole request; a period open at one end is not passed on.
    if (!d.isValid() || !h.isValid())
        return std::nullopt;
    return LeeExtracto(cuenta.trimmed(), OrdenExtracto::MasRecientePrimero, PeriodoExtracto{d, h});
}

std::optional<std::array<MesVentas, 12>> ExtractoCliente::Ventas(const QString &cliente, const QString &fuente)
{
    const QString f = fuente.toUpper();
    QString sql;
    // Chosen together with the query. Both queries return article, quantity, amount and date in
    // that order, because the loop reads them by position.
    const dao::DatabaseRef *base = nullptr;
    if (f == QLatin1String("FACTURAS")) {
        base = &data::BaseFacturas;
        sql = QStringLiteral("SELECT L.FACTURAS2CodArticulo, L.FACTURAS2Cantidad, L.FACTURAS2Importe, C.FACTURAFecha "
                             "FROM FacturaTabla AS C INNER JOIN FACTURASLineas AS L ON C.FACTURANumero = "
                             "L.FACTURAS2Numero AND C.FACTURACanal = L.FACTURAS2Canal WHERE C.FACTURANumcli = ?");
    } else if (f == QLatin1String("ALBARANES")) {
        base = &data::BaseAlbaranes;
        sql = QStringLiteral("SELECT L.ALBARAN2CodArticulo, L.ALBARAN2Cantidad, L.ALBARAN2Importe, C.ALBARANFecha "
                             "FROM AlbaranesTabla AS C INNER JOIN ALBARANESLineas AS L ON C.ALBARANNumero = "
                             "L.ALBARAN2Numero AND C.ALBARANCanal = L.ALBARAN2Canal WHERE C.ALBARANNumcli = ?");
    } else {
        return std::nullopt;
    }
    std::array<MesVentas, 12> meses{};
    try {
        if (!base->isSet())
            return std::nullopt;
        dao::RecordsetRef rs = (*base)->OpenRecordset(sql, dao::RecordsetType::Snapshot, {cliente.trimmed()});
        for (; !rs->eof(); rs->MoveNext()) {
            // The month is read from the date text as stored ("dd/mm/yyyy").
            const QString fecha = rs->value(3).toString().trimmed();
            // For "05/11/2026" this takes "11", so the line goes to slot 10. A line without a
            // month from 01 to 12 is left out of the totals and the rest still count.
            const QString mes = fecha.mid(3, 2);
            bool ok = false;
            const int m = mes.toInt(&ok);
            if (!ok || mes.size() != 2 || m < 1 || m > 12)
                continue;
            const double cantidad = rs->value(1).toDouble();
            const double importe = rs->value(2).toDouble();
            const double coste = cantidad * documents::CosteArticulo(rs->value(0).toString(), ui::LeeFecha(fecha));
            MesVentas &v = meses[size_t(m - 1)];
            v.unidades += cantidad;
            v.ventas += importe;
            v.coste += coste;
            v.margen += importe - coste;
        }
        rs->Close();
    } catch (const dao::Error &) {
        // An error midway drops the months already added, so partial totals are not returned.
        return std::nullopt;
    }
    return meses;
}

} // namespace torvex::masters
