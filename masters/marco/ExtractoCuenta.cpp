#include "masters/marco/ExtractoCuenta.h"

#include "data/empresa/Apuntes.h"
#include "platform/dao/Error.h"
#include "platform/ui/Formats.h"

namespace torvex::masters {

std::optional<QList<LineaExtracto>> LeeExtracto(const QString &cuenta, OrdenExtracto orden,
                                                const std::optional<PeriodoExtracto> &periodo)
{
    if (!data::BaseApuntes.isSet() || !data::BaseApuntes->isOpen())
        return std::nullopt;
    QString sql = QStringLiteral("SELECT FechaAsiento, NumeroAsiento, DocumentoAsiento, ConceptoAsiento, "
                                 "DebeAsiento, HaberAsiento, Moneda, CuentaAsiento FROM lineaapunte "
                                 "WHERE CuentaAsiento = ?");
    dao::Params p{cuenta};
    if (periodo) {
        sql += QStringLiteral(" AND DATEVALUE(FechaAsiento) BETWEEN DATEVALUE(?) AND DATEVALUE(?)");
        p = dao::Params{cuenta, ui::FormateaFecha(periodo->desde), ui::FormateaFecha(periodo->hasta)};
    }
    // By the date itself: the stored text would put every 1st of a month first.
    sql += orden == OrdenExtracto::MasAntiguoPrimero
               ? QStringLiteral(" ORDER BY DATEVALUE(FechaAsiento), NumeroAsiento, NumeroLinea")
               : QStringLiteral(" ORDER BY DATEVALUE(FechaAsiento) DESC, NumeroAsiento DESC, NumeroLinea");
    QList<LineaExtracto> lineas;
    try {
        dao::RecordsetRef rs = data::BaseApuntes->OpenRecordset(sql, dao::RecordsetType::Snapshot, p);
        for (; !rs->eof(); rs->MoveNext()) {
            if (rs->value(7).toString() != cuenta)
                continue; // the account must match letter by letter
            LineaExtracto l;
            l.fecha = rs->value(0).toString();
            l.asiento = rs->value(1).toString();
            l.documento = rs->value(2).toString();
            l.concepto = rs->value(3).toString();
            const double euros = rs->value(6).toDouble();
            l.debe = rs->value(4).toDouble() != 0 ? euros : 0;
            l.haber = rs->value(5).toDouble() != 0 ? euros : 0;
            lineas.append(l);
        }
        rs->Close();
    } catch (const dao::Error &) {
        return std::nullopt;
    }
    return lineas;
}

} // namespace torvex::masters
