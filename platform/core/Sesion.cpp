#include "platform/core/Sesion.h"

#include "platform/core/PathParts.h"

#include <QLocale>

namespace torvex {

Sesion &sesion()
{
    static Sesion s;
    return s;
}

bool FijaEmpresaActiva(const QString &codigo)
{
    const QString code = codigo.trimmed();
    auto carpeta = CarpetaDeEmpresa(code);
    if (!carpeta)
        return false;
    sesion().EmpresaActiva = code;
    sesion().CarpetaEmpresa = *carpeta;
    return true;
}

void DetectaSeparadores()
{
    const QString formatted = QLocale::system().toString(1234.5, 'f', 1);
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",") || formatted.endsWith(QStringLiteral(",5"));
    sesion().DecimalDelSistema = comma ? QStringLiteral(",") : QStringLiteral(".");
    sesion().MilesDelSistema = comma ? QStringLiteral(".") : QStringLiteral(",");
}

} // namespace torvex
