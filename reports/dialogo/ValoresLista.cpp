/*
 * Converts between the dialog's texts and the numbers, codes and series that report formulas use.
 */
#include "reports/dialogo/ValoresLista.h"

#include "data/empresa/BarraPrincipal.h"
#include "platform/dao/ValueCodec.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/Toma.h"
#include "platform/ui/VigiaCifras.h"

#include <QLineEdit>

#include <cmath>

namespace torvex::reports {

bool LlevaMoneda(int tipo)
{
    // Rests on the kinds' numbers: 1 to 5 run together, 6 is the remittance and stays out, and 7
    // is added by name.
    return (tipo >= tipo::Facturas && tipo <= tipo::PedidosCompra) || tipo == tipo::AlbaranesCompra;
}

QString SerieActual()
{
    if (ui::CommandBarTool *t = data::HerramientaBanda(QStringLiteral("CANAL"))) {
        const QString serie = t->Text().trimmed();
        if (!serie.isEmpty())
            return serie;
    }
    return QStringLiteral("00");
}

double NumeroDeTexto(const QString &texto)
{
    const double n = dao::ValueCodec::leadingNumber(texto);
    return std::isfinite(n) ? n : 0;
}

QString TextoDeNumero(double n)
{
    // Below 1e15 a whole double fits qint64 exactly, so 125.0 becomes "125"; the rest goes out
    // with 15 significant digits, as "12.5".
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return QString::number(qint64(n));
    return QString::number(n, 'g', 15);
}

QString LecturaDeRango(const QLineEdit *caja)
{
    // Asked first, so that a code made only of digits is not read as a number.
    if (ui::CodigoDeCaja(caja))
        return ui::CodigoDe(caja);
    const std::optional<double> n = ui::CifraDe(caja);
    return n ? TextoDeNumero(*n) : QString();
}

} // namespace torvex::reports
