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
    // The program's locale, which every program sets to Spanish at its start
    // (ui::PreparaIdioma), not the machine's: amounts read "0,00" everywhere.
    const QLocale l;
    const QString formatted = l.toString(1234.5, 'f', 1);
    const bool comma = l.decimalPoint() == QStringLiteral(",") || formatted.endsWith(QStringLiteral(",5"));
    sesion().DecimalDelSistema = comma ? QStringLiteral(",") : QStringLiteral(".");
    sesion().MilesDelSistema = comma ? QStringLiteral(".") : QStringLiteral(",");
}

} // namespace torvex
