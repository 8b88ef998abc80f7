/*
 * Fills a temporary database with the headers and lines of the documents picked by number or by
 * date, and gives that database's path by document type. The four public copy functions hand their
 * own Clase entry to one shared routine, which creates and opens the copy, empties it and writes
 * each document inside a single unit of work. Invoices also receive due dates and pending amounts
 * from their receipts before the header is saved. The handles are globals of the data modules, so
 * the routine works on shared state and closes the copy when it ends.
 */
#include "reports/dialogo/CopiasTemporales.h"

#include "data/ModuloFichero.h"
#include "data/companias/RecibosCartera.h"
#include "data/maestros/Presupuestos.h"
#include "data/maestros/PresupuestosTemporal.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/AlbaranesTemporal.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/FacturasTemporal.h"
#include "data/ventas/Pedidos.h"
#include "data/ventas/PedidosTemporal.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/Formats.h"
#include "reports/dialogo/CursorEspera.h"
#include "reports/dialogo/ValoresLista.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace torvex::reports {

namespace {

// One kind of document as the copy needs it.
struct Clase {
    // crea runs before abre, and the handles below are read only after both.
    void (*crea)();
    void (*abre)();
    // These are addresses of the data modules' handles, not copies, so the constants can be built
    // at start-up and still show the handle's value at the time of use.
    dao::DatabaseRef *base;      // the temporary file
    dao::RecordsetRef *cabeceras;
    dao::RecordsetRef *lineas;
    dao::DatabaseRef *origen;    // the fiscal year's file
    const char *tablaCabecera;
    const char *tablaLineas;
    const char *prefijo;         // header fields: <prefijo>Numero, Fecha, Canal
    const char *prefijoLineas;   // line fields: <prefijo>Numero, Linea, Canal
    // The two indexes are set on the copy's recordsets; the source rows get their order from ORDER
    // BY instead.
    const char *indiceCabecera;
    const char *indiceLineas;
    // True only for invoices: the routine it switches on reads and writes FACTURA fields by name.
    bool vencimientos;
};

// The values are matched to Clase by position. Six neighbouring members are plain strings, so two
// swapped names would still compile and fail only when the queries run. The line prefix is not
// derived from the header prefix: here they are FACTURA2's longer form FACTURAS2 and FACTURA.
const Clase kFacturas{data::CreaBDFacturasTemporal, data::AbreBDFacturasTemporal, &data::BaseFacturasTemporal,
                      &data::TablaFacturasTemporal, &data::LineasFacturasTemporal, &data::BaseFacturas,
                      "FacturaTabla", "FACTURASLineas", "FACTURA", "FACTURAS2", "FacturaNumIndice",
                      "FACTURASLineaIndice", true};
const Clase kAlbaranes{data::CreaBDAlbaranesTemporal, data::AbreBDAlbaranesTemporal, &data::BaseAlbaranesTemporal,
                       &data::TablaAlbaranesTemporal, &data::LineasAlbaranesTemporal, &data::BaseAlbaranes,
                       "AlbaranesTabla", "ALBARANESLineas", "ALBARAN", "ALBARAN2", "AlbaranesNumIndice",
                       "ALBARANESLineaIndice", false};
const Clase kPedidos{data::CreaBDPedidosTemporal, data::AbreBDPedidosTemporal, &data::BasePedidosTemporal,
                     &data::TablaPedidosTemporal, &data::LineasPedidosTemporal, &data::BasePedidos,
                     "PedidosTabla", "PEDIDOSLineas", "PEDIDOS", "PEDIDOS2", "PedidosNumIndice",
                     "PEDIDOSLineaIndice", false};
const Clase kPresupuestos{data::CreaBDPresupuestosTemporal, data::AbreBDPresupuestosTemporal,
                          &data::BasePresupuestosTemporal, &data::RsPresupuestoTablaTemporal,
                          &data::RsPresupuestoLineasTemporal, &data::BasePresupuestos, "PresupuestoTabla",
                          "PresupuestoLineas", "PRECOM", "PRECOM2", "PresupuestoNumIndice", "PresupuestoLineaIndice",
                          false};


// Copies a row by field name; a field the copy lacks, or a value it does not
// take, is passed over and the rest still arrives.
void copiaPorNombre(dao::Recordset &de, dao::Recordset &a)
{
    // Sets fields only: the caller has already called AddNew on the target and calls Update
    // afterwards.
    for (int i = 0; i < de.fieldCount(); ++i) {
        const QString nombre = de.fieldName(i);
        if (!a.hasField(nombre))
            continue;
        try {
            a.setValue(nombre, de.value(i));
        } catch (const dao::Error &) {
        }
    }
}

// Due dates and pending amounts of the invoice's first five receipts, by
// due date and, on one day, by receipt number: none of the purchases' side,
// whose supplier code, invoice number and date may be the customer's and
// the invoice's. A receipt stored without its side counts as a sale's.
// Only what is still owed takes a slot: the layout hides a slot of 0, so a
// receipt paid in full would push a due one off the page, and one returned
// unpaid is owed by its copy, not twice.
void vencimientos(dao::Recordset &cabecera, dao::Recordset &copia)
{
    try {
        // Parsed to a date because the query compares it with DATEVALUE of the stored text, not
        // with the text itself.
        const QDate fecha = ui::LeeFecha(cabecera.value(QStringLiteral("FACTURAFecha")).toString());
        // COALESCE keeps receipts whose side or unpaid mark is null: in SQL a null compared with
        // <> is not true, and the row would drop out. The five parameters follow the order of the
        // question marks.
        dao::RecordsetRef rs = data::BaseRecibosCartera->OpenRecordset(
            QStringLiteral("SELECT ACUCARTERAVENCIMIENTO, ACUCARTERAIMPPENDIENTE, ACUCARTERANUMRECIBO "
                           "FROM ACUCARTERATABLA WHERE ACUCARTERACODIGOCLIENTE = ? "
                           "AND DATEVALUE(ACUCARTERAFECHAFACTURA) = ? AND ACUCARTERAFACTURA = ? AND ACUCARTERACANAL = ? "
                           "AND COALESCE(ACUCARTERALADO, '') <> ? "
                           "AND COALESCE(ACUCARTERARECIBOIMPAGADO, '') <> '1'"),
            dao::RecordsetType::Snapshot,
            {cabecera.value(QStringLiteral("FACTURANumcli")).toString().trimmed(), fecha,
             cabecera.value(QStringLiteral("FACTURANumero")), cabecera.value(QStringLiteral("FACTURACanal")),
             data::LadoRecibos(true)});
        struct Recibo {
            QVariant vence, pendiente;
            QDate dia;
            double numero = 0;
        };
        std::vector<Recibo> recibos;
        for (; !rs->eof(); rs->MoveNext()) {
            // The test is on the rounded amount, so a remainder that rounds to zero counts as paid
            // and takes no slot.
            if (RedondeaImporte(rs->value(1)) == 0)
                continue;
            const QVariant vence = rs->value(0);
            // The due date may arrive as text or as a date. The converted day serves only for
            // sorting; the copy gets the value as it was stored.
            const QDate dia = vence.typeId() == QMetaType::QString ? ui::LeeFecha(vence.toString()) : vence.toDate();
            recibos.push_back({vence, rs->value(1), dia, rs->value(2).toString().trimmed().toDouble()});
        }
        rs->Close();
        // Receipt numbers compare as numbers, so 9 comes before 10. Receipt 12 due on the 1st, and
        // 10 and 9 due on the 5th, end up as 12, 9, 10.
        std::stable_sort(recibos.begin(), recibos.end(), [](const Recibo &a, const Recibo &b) {
            return std::tie(a.dia, a.numero) < std::tie(b.dia, b.numero);
        });
        // Slots count from 1 while p counts from 0: the first receipt fills FACTURAFechaVto1 and
        // the fifth FACTURAFechaVto5. Later receipts are left out, and with fewer than five the
        // remaining slots are not touched.
        for (size_t p = 0; p < 5 && p < recibos.size(); ++p) {
            copia.setValue(QStringLiteral("FACTURAFechaVto%1").arg(p + 1), recibos[p].vence);
            copia.setValue(QStringLiteral("FACTURAImporteVto%1").arg(p + 1), recibos[p].pendiente);
        }
    } catch (const dao::Error &) {
        // Without the portfolio the invoice prints without its due dates.
    }
}

// Returns true once the whole selection is committed, even when it holds no documents; copiados
// may be null.
bool copia(const Clase &c, double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
           const QString &serie, int *copiados)
{
    int cuantos = 0;
    CursorEspera espera;
    c.crea();
    c.abre();
    dao::DatabaseRef &base = *c.base;
    // Captures by reference, so it acts on the handles as they stand when called; both the early
    // exit and the normal end use it.
    auto cierra = [&] { data::CierraFichero(base, {c.cabeceras, c.lineas}); };
    if (!base || !base->isOpen() || !*c.cabeceras || !*c.lineas) {
        cierra();
        return false;
    }
    const QString p = QString::fromLatin1(c.prefijo);
    const QString q = QString::fromLatin1(c.prefijoLineas);
    bool hecho = false;
    try {
        // Declared inside the try, so it is destroyed before cierra closes the database it refers
        // to. The deletes and all the inserts belong to it, and commit comes only after the last
        // document.
        dao::UnitOfWork unidad(base);
        base->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(c.tablaCabecera));
        base->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(c.tablaLineas));

        // The stored date is a day-first text; the engine reads it as a date.
        // Without dates a first number 0 is a number: the range 0 to 0 holds none.
        const bool porFecha = desde == 0 && fechaDesde.isValid();
        // %2 is the header prefix: by number, invoices give FACTURANumero BETWEEN ? AND ? AND
        // FACTURACanal = ?. With desde 0 and a valid fechaDesde the dates decide and hasta is not
        // used; with desde 5 the numbers decide, whatever the dates.
        const QString consulta =
            porFecha ? QStringLiteral("SELECT * FROM %1 WHERE %2Canal = ? AND DATEVALUE(%2Fecha) BETWEEN ? AND ? "
                                      "ORDER BY %2Numero")
                     : QStringLiteral("SELECT * FROM %1 WHERE %2Numero BETWEEN ? AND ? AND %2Canal = ? ORDER BY %2Numero");
        // The order differs with the query: the series comes first by date and last by number.
        const dao::Params parametros = porFecha ? dao::Params{serie, fechaDesde, fechaHasta}
                                                : dao::Params{desde, hasta, serie};
        dao::Recordset &cab = **c.cabeceras;
        dao::Recordset &lin = **c.lineas;
        cab.setIndex(QString::fromLatin1(c.indiceCabecera));
        lin.setIndex(QString::fromLatin1(c.indiceLineas));
        dao::RecordsetRef origen = (*c.origen)->OpenRecordset(consulta.arg(QLatin1String(c.tablaCabecera), p),
                                                              dao::RecordsetType::Snapshot, parametros);
        for (; !origen->eof(); origen->MoveNext()) {
            // Number and canal together identify the document; the line query needs both, or lines
            // of an equal number in another canal would come along.
            const QVariant numero = origen->value(p + QStringLiteral("Numero"));
            const QVariant canal = origen->value(p + QStringLiteral("Canal"));
            // The new header stays open while its lines are written through the other recordset,
            // and is saved by the Update at the end of the loop.
            cab.AddNew();
            copiaPorNombre(*origen, cab);
            dao::RecordsetRef lineas = (*c.origen)->OpenRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ? ORDER BY %2Linea")
                    .arg(QLatin1String(c.tablaLineas), q),
                dao::RecordsetType::Snapshot, {numero, canal});
            for (; !lineas->eof(); lineas->MoveNext()) {
                lin.AddNew();
                copiaPorNombre(*lineas, lin);
                lin.Update();
            }
            lineas->Close();
            // Must come between the header's AddNew and Update, since it sets fields of the row
            // still being added. It handles its own database errors, so a failed receipt lookup
            // does not stop the copy.
            if (c.vencimientos)
                vencimientos(*origen, cab);
            cab.Update();
            ++cuantos;
        }
        origen->Close();
        unidad.commit();
        hecho = true;
    } catch (const dao::Error &) {
        hecho = false;
    }
    cierra();
    // After an error inside the try the count is reported as 0, although some documents may
    // already have been counted.
    if (copiados)
        *copiados = hecho ? cuantos : 0;
    return hecho;
}

} // namespace

// Numbers 100 to 120 copy that range of the given series; a desde of 0 with a valid fechaDesde
// selects by date.
bool CopiaFacturasTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                           const QString &serie, int *copiados)
{
    return copia(kFacturas, desde, hasta, fechaDesde, fechaHasta, serie, copiados);
}

bool CopiaAlbaranesTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                            const QString &serie, int *copiados)
{
    return copia(kAlbaranes, desde, hasta, fechaDesde, fechaHasta, serie, copiados);
}

bool CopiaPedidosTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                          const QString &serie, int *copiados)
{
    return copia(kPedidos, desde, hasta, fechaDesde, fechaHasta, serie, copiados);
}

bool CopiaPresupuestosTemporal(double desde, double hasta, const QDate &fechaDesde, const QDate &fechaHasta,
                               const QString &serie, int *copiados)
{
    return copia(kPresupuestos, desde, hasta, fechaDesde, fechaHasta, serie, copiados);
}

// Gives the path of the file that the matching copy function fills; it neither creates nor opens
// it.
QString RutaTemporalDeTipo(int tipo)
{
    std::optional<QString> r;
    switch (tipo) {
    case tipo::Facturas:
        r = data::RutaBDFacturasTemporal();
        break;
    case tipo::Albaranes:
        r = data::RutaBDAlbaranesTemporal();
        break;
    case tipo::Pedidos:
        r = data::RutaBDPedidosTemporal();
        break;
    case tipo::Presupuestos:
        r = data::RutaBDPresupuestosTemporal();
        break;
    default:
        break;
    }
    // A type outside the four leaves r unset and yields an empty string, which callers must take
    // as no path.
    return r.value_or(QString());
}

} // namespace torvex::reports
