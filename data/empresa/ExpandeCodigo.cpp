/*
 * Fills the gap marked by an asterisk with zeros, up to the session's account width.
 */
#include "data/empresa/ExpandeCodigo.h"

#include "platform/core/Sesion.h"

namespace torvex::data {

QString EXPANDECODIGO(const QString &codigo)
{
    const qsizetype asterisco = codigo.indexOf(u'*');
    if (asterisco < 0)
        return codigo;
    const QString izquierda = codigo.left(asterisco);
    const QString derecha = codigo.mid(asterisco + 1);
    // With width 3, "43*5" leaves 3 - 2 - 1 = 0 zeros and gives "435".
    const qsizetype ceros = qsizetype(sesion().DigitosCuenta) - izquierda.size() - derecha.size();
    if (ceros < 0)
        return QString();
    return izquierda + QString(ceros, u'0') + derecha;
}

} // namespace torvex::data
