/*
 * Fills the VAT grid in two independent passes: first the account cells from the company's row,
 * then the two rate columns from the rate table. In the first pass the field names decide the
 * target cells, through a parser that turns the digits at the end of a name into row and column.
 * Either recordset may be null, and a failure in the account pass does not keep the rates from
 * being read.
 */
#include "documents/ventana/CasillasIva.h"

#include "platform/core/Redondeo.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/grid/FlexGrid.h"

#include <exception>

namespace torvex::documents {

std::optional<QPoint> CasillasIva::CeldaDeCampo(const QString &nombre)
{
    const QString n = nombre.trimmed();
    if (!n.startsWith(QLatin1String("CASILLAIVA"), Qt::CaseInsensitive))
        return std::nullopt;
    bool okFila = false, okCol = false;
    int fila = 0, col = 0;
    // The prefix takes 10 characters, so a length of 12 leaves a one-digit type and a length of 13
    // a two-digit type, each followed by the account digit.
    if (n.size() == 12) {
        fila = n.mid(10, 1).toInt(&okFila);
        col = n.mid(11, 1).toInt(&okCol) + 1;
    } else if (n.size() == 13) {
        fila = n.mid(10, 2).toInt(&okFila);
        col = n.mid(12, 1).toInt(&okCol) + 1;
    } else {
        return std::nullopt;
    }
    if (!okFila || !okCol)
        return std::nullopt;
    // The column travels as x and the row as y, the reverse of the row-first order setTextMatrix
    // takes.
    return QPoint(col, fila);
}

QString CasillasIva::TextoTipo(double tipo)
{
    return ui::FormateaNumero(tipo, QStringLiteral("00.00"));
}

void CasillasIva::Rellena(ui::FlexGrid &fe, dao::Recordset *cuentasp, const QString &empresa, dao::Recordset *ivatab)
{
    if (cuentasp) {
        try {
            cuentasp->setIndex(QStringLiteral("CTANUMP"));
            cuentasp->Seek(QStringLiteral("="), {empresa});
            if (!cuentasp->noMatch()) {
                for (int i = 0; i < cuentasp->fieldCount(); ++i) {
                    try {
                        const std::optional<QPoint> celda = CeldaDeCampo(cuentasp->fieldName(i));
                        if (!celda)
                            continue;
                        const QVariant v = cuentasp->value(i);
                        // An empty account leaves the cell as it was.
                        if (v.isNull())
                            continue;
                        // A two-digit type can name a row the grid does not have; such a field is
                        // dropped here.
                        if (celda->y() < fe.Rows() && celda->x() < fe.Cols())
                            fe.setTextMatrix(celda->y(), celda->x(), v.toString());
                    } catch (const std::exception &) {
                    }
                }
            }
        } catch (const std::exception &) {
        }
    }

    if (!ivatab)
        return;
    try {
        ivatab->setIndex(QStringLiteral("INDIVA"));
    } catch (const std::exception &) {
        return;
    }
    // The counter is both the key sought, sent as text, and the grid row written. Rate and
    // surcharge share one try, so a rate that cannot be read skips the surcharge of that type too.
    for (int t = 1; t <= 10; ++t) {
        try {
            ivatab->Seek(QStringLiteral("="), {QString::number(t)});
            if (ivatab->noMatch())
                continue;
            const double tipo = RedondeaImporte(ivatab->value(QStringLiteral("TipoIVA")));
            // The test runs on the rounded rate, so one that rounds to 0 also leaves its cell
            // alone.
            if (tipo != 0)
                fe.setTextMatrix(t, 0, TextoTipo(tipo));
            const double recargo = RedondeaImporte(ivatab->value(QStringLiteral("RecaIVA")));
            if (recargo != 0)
                fe.setTextMatrix(t, 1, TextoTipo(recargo));
        } catch (const std::exception &) {
        }
    }
}

} // namespace torvex::documents
