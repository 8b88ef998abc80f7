#include "masters/proveedores/NumerosProveedor.h"

#include "data/companias/AjustesEmpresa.h"
#include "platform/core/Sesion.h"
#include "platform/ui/Formats.h"

#include <QRegularExpression>

namespace torvex::masters {

QString TextoNumero(double valor)
{
    return QString::number(valor, 'g', 15).replace(u'.', sesion().DecimalDelSistema);
}

std::optional<double> NumeroEntero(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QString decimal = sesion().DecimalDelSistema;
    if (decimal != QLatin1String(".") && !t.contains(decimal))
        t.replace(u'.', decimal);
    return ui::LeeNumero(t);
}

double NumeroDeCaja(const QString &texto)
{
    if (const auto n = NumeroEntero(texto))
        return *n;
    return data::ajustes::NumeroInicial(texto);
}

bool EsTextoDeFecha(const QString &texto)
{
    static const QRegularExpression fecha(QStringLiteral("^[0-9_ ]{2}/[0-9_ ]{2}/[0-9_ ]{4}$"));
    return fecha.match(texto).hasMatch();
}

} // namespace torvex::masters
