#include "masters/proveedores/EstadisticaCompras.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "platform/dao/Error.h"

namespace torvex::masters {

std::optional<ComprasDelAno> ComprasPorMes(const QString &codigo, FuenteCompras fuente)
{
    const bool facturas = fuente == FuenteCompras::Facturas;
    const dao::DatabaseRef &base = facturas ? data::BaseComprasFacturas : data::BaseComprasAlbaranes;
    if (!base.isSet() || !base->isOpen())
        return std::nullopt;
    // A line belongs to the header of its number in its own series: numbers
    // repeat from one series to another.
    const QString sql =
        facturas ? QStringLiteral("SELECT l.ComprasFacturaS2Cantidad, l.ComprasFacturaS2Importe, c.ComprasFacturaFecha "
                                  "FROM ComprasFacturaSLineas l INNER JOIN ComprasFacturaTabla c "
                                  "ON l.ComprasFacturaS2Numero = c.ComprasFacturaNumero "
                                  "AND l.ComprasFacturaS2Canal = c.ComprasFacturaCanal "
                                  "WHERE c.ComprasFacturaNumcli = ?")
                 : QStringLiteral("SELECT l.COMPRASALBARAN2Cantidad, l.COMPRASALBARAN2Importe, c.COMPRASALBARANFecha "
                                  "FROM COMPRASALBARANESLineas l INNER JOIN ComprasAlbaranesTabla c "
                                  "ON l.COMPRASALBARAN2Numero = c.COMPRASALBARANNumero "
                                  "AND l.COMPRASALBARAN2Canal = c.COMPRASALBARANCanal "
                                  "WHERE c.COMPRASALBARANNumcli = ?");
    ComprasDelAno meses{};
    try {
        dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, {codigo.trimmed()});
        for (; !rs->eof(); rs->MoveNext()) {
            const QString fecha = rs->value(2).toString().trimmed();
            const QString mm = fecha.mid(3, 2);
            if (mm.size() != 2 || !mm[0].isDigit() || !mm[1].isDigit())
                continue;
            const int mes = mm.toInt();
            if (mes < 1 || mes > 12)
                continue;
            ComprasMes &m = meses[size_t(mes - 1)];
            m.unidades += rs->value(0).toDouble();
            m.importe += rs->value(1).toDouble();
        }
        rs->Close();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    return meses;
}

} // namespace torvex::masters
