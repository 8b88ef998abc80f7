#include "data/contabilidad/CobrosEnDiario.h"

#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Recordset.h"

#include <algorithm>
#include <set>

namespace torvex::data {

namespace {

bool diarioAbierto() { return BaseApuntes.isSet() && BaseApuntes->isOpen(); }

bool asientoEnDiario(const QString &asiento)
{
    return BaseApuntes->Lookup(QStringLiteral("SELECT COUNT(*) FROM lineaapunte WHERE NumeroAsiento = ?"), {asiento})
               .toLongLong() > 0;
}

} // namespace

CobrosEnDiario CobrosSinRecibo(const QString &ejercicio, bool compra, double factura, const QString &serie,
                               const QString &tercero)
{
    CobrosEnDiario c;
    const QString canal = serie.trimmed().isEmpty() ? QStringLiteral("00") : serie.trimmed();
    const QString abierto = sesion().EjercicioActivo.trimmed();
    const bool diario = diarioAbierto();

    // The receipts the portfolio still holds of the document: one kept as
    // paid and deleted since holds its collection no more.
    const bool cartera = BaseRecibosCartera.isSet() && BaseRecibosCartera->isOpen();
    std::set<double> quedan;
    if (cartera)
        RecibosDelDocumento(ejercicio, compra, factura, canal)
            .Lee(*BaseRecibosCartera, QStringLiteral("ACUCARTERANUMRECIBO"),
                 [&](dao::Recordset &r) { quedan.insert(r.value(0).toString().trimmed().toDouble()); });

    // What the portfolio recorded, entry by entry.
    double quitado = 0, dejado = 0;
    int quitados = 0, dejados = 0;
    for (const Liquidacion &l : LiquidacionesDelDocumento(ejercicio, compra, factura, canal)) {
        if (l.ejercicioAsiento == abierto && diario && !asientoEnDiario(l.asiento))
            continue;
        if (l.quitado || (cartera && !quedan.count(l.recibo.trimmed().toDouble()))) {
            quitado += l.importe;
            ++quitados;
        } else {
            dejado += l.importe;
            ++dejados;
        }
    }

    // Collections from before the record: only the journal says them.
    double legado = 0;
    int lineasLegado = 0;
    if (diario) {
        // The party's line: a customer's credit, a supplier's debit.
        const QString lado = compra ? QStringLiteral("DebeAsiento") : QStringLiteral("HaberAsiento");
        dao::RecordsetRef rs = BaseApuntes->OpenRecordset(
            QStringLiteral("SELECT NumeroAsiento, %1 FROM lineaapunte WHERE DocumentoAsiento = ? AND Canal = ? AND "
                           "ConceptoAsiento IN (?, ?) AND CuentaAsiento = ? AND %1 <> 0")
                .arg(lado),
            dao::RecordsetType::Snapshot,
            {DocumentoDeCobro(factura), canal, compra ? ConceptoDePago(factura) : ConceptoDeCobro(false, factura),
             compra ? ConceptoDePago(factura) : ConceptoDeCobro(true, factura), CuentaDeTercero(compra, tercero)});
        for (; !rs->eof(); rs->MoveNext()) {
            // An entry the record holds is no collection from before it, also
            // one of another year's invoice of the same number collected this year.
            if (AsientoLiquidado(abierto, rs->value(0).toString()))
                continue;
            legado += rs->value(1).toDouble();
            ++lineasLegado;
        }
        rs->Close();
        if (sesionEmpresa().MonedaEmpresa != QStringLiteral("Pesetas"))
            legado /= PesetasPorEuro;
    }
    if (lineasLegado > 0 && cartera) {
        // The journal's lines include those of receipts kept as paid.
        double pagado = 0;
        int pagados = 0;
        RecibosDelDocumento(ejercicio, compra, factura, canal)
            .Lee(*BaseRecibosCartera, QStringLiteral("ACUCARTERAIMPPAGADO, ACUCARTERARNUMREMESAS"),
                 [&](dao::Recordset &r) {
                     if (!r.value(1).toString().trimmed().isEmpty() || r.value(0).toDouble() == 0)
                         return;
                     pagado += r.value(0).toDouble();
                     ++pagados;
                 });
        legado -= std::max(0.0, pagado - dejado);
        lineasLegado = std::max(0, lineasLegado - std::max(0, pagados - dejados));
    }
    c.importe = quitado + legado;
    c.lineas = quitados + lineasLegado;
    return c;
}

} // namespace torvex::data
