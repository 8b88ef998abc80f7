#include "programs/Produccion/ClavesProduccion.h"

#include "platform/registry/Registro.h"

namespace torvex::produccion {

void CreaClavesProduccion()
{
    const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Produccion");
    CREACLAVES();
    RaizRegistro = 0;
    if (!LEEREGISTRO(clave, QStringLiteral("Check1")).isEmpty())
        return;
    CreaClaveRegistro(clave, Hive::CurrentUser);
    for (const char *nombre : {"check1", "check2", "check3", "ElementoSeleccionadoCombo1"})
        ESCRIBEREGISTRO(clave, QString::fromLatin1(nombre), QStringLiteral("0"), 1);
    for (const char *nombre : {"CodigoArticulo1", "CodigoArticulo2"})
        ESCRIBEREGISTRO(clave, QString::fromLatin1(nombre), QString(), 1);
}

} // namespace torvex::produccion
