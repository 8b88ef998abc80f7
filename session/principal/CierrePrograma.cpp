/*
 * Runs the shared shutdown in a fixed order: the databases close first, each in its own try so
 * that one failure does not stop the rest, and then the registry values are written.
 */
#include "session/principal/CierrePrograma.h"

#include "data/CierraBases.h"
#include "platform/core/Sesion.h"
#include "platform/registry/Registro.h"
#include "session/principal/OpcionesEmpresa.h"
#include "session/usuarios/TempPension.h"

#include <exception>

namespace torvex::session {

void PasosCierre(const QString &textoEmpresaBarra)
{
    try {
        data::CIERRABASES();
    } catch (const std::exception &) {
    }
    try {
        CierraBDTempPension();
    } catch (const std::exception &) {
    }
    RaizRegistro = 0;
    const QString elegida = textoEmpresaBarra.left(5);
    // With EmpresaActiva empty and "12    Norte" in the bar, the code taken is "12   ", and the
    // trim below writes "12".
    if (sesion().EmpresaActiva.isEmpty() && ValorNumerico(elegida) != 0)
        sesion().EmpresaActiva = elegida;
    const QString clave = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");
    ESCRIBEREGISTRO(clave, QStringLiteral("activa"), sesion().EmpresaActiva.trimmed(), 1);
    ESCRIBEREGISTRO(clave, QStringLiteral("usuario"), QString(), 1);
}

} // namespace torvex::session
