#include "data/contabilidad/CobrosEnDiario.h"

#include "data/companias/RecibosCartera.h"
#include "data/companias/SesionEmpresa.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

CobrosEnDiario CobrosDeFacturaEnDiario(bool compra, double factura, const QString &serie)
{
    CobrosEnDiario c;
    if (!BaseApuntes.isSet() || !BaseApuntes->isOpen())
        return c;
    const QString canal = serie.trimmed().isEmpty() ? QStringLiteral("00") : serie.trimmed();
    // The party's line: a customer's credit, a supplier's debit.
    const QString lado = compra ? QStringLiteral("DebeAsiento") : QStringLiteral("HaberAsiento");
    dao::RecordsetRef rs = BaseApuntes->OpenRecordset(
        QStringLiteral("SELECT COUNT(*), TOTAL(%1) FROM lineaapunte WHERE DocumentoAsiento = ? AND Canal = ? "
                       "AND ConceptoAsiento IN (?, ?) AND %1 <> 0")
            .arg(lado),
        dao::RecordsetType::Snapshot,
        {DocumentoDeCobro(factura), canal, compra ? ConceptoDePago(factura) : ConceptoDeCobro(false, factura),
         compra ? ConceptoDePago(factura) : ConceptoDeCobro(true, factura)});
    if (!rs->eof()) {
        c.lineas = int(rs->value(0).toLongLong());
        const double enDiario = rs->value(1).toDouble();
        c.importe = sesionEmpresa().MonedaEmpresa == QStringLiteral("Pesetas") ? enDiario : enDiario / PesetasPorEuro;
    }
    rs->Close();
    return c;
}

} // namespace torvex::data
