/*
 * Turns a number into display text and tests a text against the date mask by shape alone, so
 * "99/99/0000" passes as well.
 */
#include "masters/proveedores/NumerosProveedor.h"

#include "platform/core/Sesion.h"

#include <QRegularExpression>

namespace torvex::masters {

QString TextoNumero(double valor)
{
    return QString::number(valor, 'g', 15).replace(u'.', sesion().DecimalDelSistema);
}

bool EsTextoDeFecha(const QString &texto)
{
    static const QRegularExpression fecha(QStringLiteral("^[0-9_ ]{2}/[0-9_ ]{2}/[0-9_ ]{4}$"));
    return fecha.match(texto).hasMatch();
}

} // namespace torvex::masters
