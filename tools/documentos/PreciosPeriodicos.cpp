/*
 * Reprices one article's periodic billing items for a range of customers within a single unit of
 * work. ActualizaPreciosPeriodicos passes each matching price through NuevoPrecioPeriodico and
 * commits after the last row; a database error skips the commit and returns its description.
 */
#include "tools/documentos/PreciosPeriodicos.h"

#include "data/maestros/Clientes.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"

#include <cmath>

namespace torvex::tools {

double NuevoPrecioPeriodico(double precio, double aumento, bool porcentaje)
{
    // A price of 10 with an increase of 5 becomes 10.50 as a percentage and 15 as an amount.
    return RedondeaImporte(porcentaje ? precio + precio * aumento / 100 : precio + aumento);
}

ResultadoPreciosPeriodicos ActualizaPreciosPeriodicos(const PeticionPreciosPeriodicos &p,
                                                      const std::function<void(int)> &progreso)
{
    ResultadoPreciosPeriodicos r;
    if (!data::BaseClientes) {
        r.error = dao::Error(dao::err::ObjectNotSet).description();
        return r;
    }
    try {
        dao::UnitOfWork unidad(data::BaseClientes);
        dao::RecordsetRef rs = data::BaseClientes->OpenRecordset(
            QStringLiteral("SELECT clientescycprecio, clientescycarticulo, clientescyccliente FROM clientescyctabla "
                           "WHERE VAL(clientescyccliente) >= ? AND VAL(clientescyccliente) <= ? "
                           "AND clientescycarticulo = ?"),
            dao::RecordsetType::Dynaset, dao::Params{p.desde, p.hasta, p.articulo.trimmed()});
        // A dynaset counts only the rows visited so far, so the trip to the last one makes
        // recordCount the full total.
        if (!rs->eof()) {
            rs->MoveLast();
            rs->MoveFirst();
        }
        const qint64 total = rs->recordCount();
        qint64 n = 0;
        for (; !rs->eof(); rs->MoveNext()) {
            ++n;
            // Three rows report 33, 67 and 100. The loop runs only when there are rows, so total
            // is not 0 here.
            if (progreso)
                progreso(int(std::min<qint64>(100, std::llround(double(n) * 100 / double(total)))));
            const QVariant precio = rs->value(0);
            rs->Edit();
            // A null price counts as 0: an amount of 5 makes it 5, a percentage leaves it at 0.
            rs->setValue(0, NuevoPrecioPeriodico(precio.isNull() ? 0 : precio.toDouble(), p.aumento, p.porcentaje));
            rs->Update();
        }
        rs->Close();
        unidad.commit();
        r.filas = n;
    } catch (const dao::Error &e) {
        r.error = e.description();
    }
    return r;
}

} // namespace torvex::tools
