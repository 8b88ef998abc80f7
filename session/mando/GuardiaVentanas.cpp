/*
 * Decides whether the active user may open a window by going from the window back to the command
 * keys that lead to it, and from those to the user's rights. GuardaVentanasPorDerechos hands that
 * check to the window catalog.
 */
#include "session/mando/GuardiaVentanas.h"

#include "platform/core/Sesion.h"
#include "platform/ui/Dialogos.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/TablaMando.h"
#include "session/usuarios/TempPension.h"

#include <optional>

namespace torvex::session {

// A row counts either through its target, for modal and document rows, or through its window
// field, whatever its type. Each key is listed once, in table order.
QStringList ClavesDeVentana(const QString &ventana)
{
    QStringList claves;
    for (const EntradaMando &e : TablaMando()) {
        const bool abre = ((e.tipo == EntradaMando::Tipo::Modal || e.tipo == EntradaMando::Tipo::Documento) &&
                           e.objetivo == ventana) ||
                          e.ventana == ventana;
        if (abre && !claves.contains(e.clave))
            claves << e.clave;
    }
    return claves;
}

// One usable key is enough. If A is for administrators only and B is not, an ordinary user granted
// both fails on A and gets in through B.
bool VentanaPermitida(const QString &ventana, QWidget *)
{
    const QStringList claves = ClavesDeVentana(ventana);
    if (claves.isEmpty())
        return true;
    const QString usuario = sesion().UsuarioActivo;
    bool permitida = false;
    try {
        const QStringList permitidas = FuncionesPermitidas(usuario, claves);
        std::optional<bool> administrador; // read once, and only if a key asks for it
        for (const QString &clave : permitidas) {
            const EntradaMando *e = BuscaEntradaMando(clave);
            if (!e)
                continue;
            if (e->soloAdministrador && !administrador)
                administrador = EsAdministrador(CodigoUsuario(usuario));
            if (!e->soloAdministrador || *administrador) {
                permitida = true;
                break;
            }
        }
    } catch (const std::exception &) {
        permitida = false; // rights that cannot be read grant nothing
    }
    if (!permitida)
        ui::dialogos().MsgBox(QStringLiteral("Usted no tiene derechos para entrar en este apartado. Contacte con el "
                                             "administrador del sistema"),
                              ui::vbInformation, QStringLiteral("TorVex .- Control de Usuarios"));
    return permitida;
}

void GuardaVentanasPorDerechos()
{
    CatalogoVentanas::instancia().FijaGuardia(&VentanaPermitida);
}

} // namespace torvex::session
