/*
 * Holds the ordered list of create and open operations for the shared databases and runs it at the
 * start of the program. AbreBasesComunes goes through the list and reports a growing width to its
 * caller, while the file census picks the create operations out of the same list by name.
 */
#include "session/inicio/BasesComunes.h"

#include "data/companias/Empresas.h"
#include "data/empresa/DatosAuxiliares.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Telefonos.h"
#include "data/sesion/Cajas.h"
#include "data/sesion/CodigosPostales.h"
#include "data/sesion/Dispositivos.h"
#include "data/sesion/Divisas.h"
#include "data/sesion/Etiquetas.h"
#include "data/sesion/IdiomaTorvex.h"
#include "data/sesion/Idiomas.h"
#include "data/sesion/Santos.h"
#include "platform/core/Sesion.h"

#include <exception>

namespace torvex::session {

const std::vector<OperacionComun> &OperacionesComunes()
{
    using namespace torvex::data;
// The macro takes the name from the function itself, so the two cannot drift apart. The names
// matter: the census selects the entries that start with "CreaBD".
#define OP(f, barra) OperacionComun{QStringLiteral(#f), [] { f(); }, barra}
    // Each database is created before it is opened, so a new entry must keep that order. The list
    // is built once, on the first call.
    static const std::vector<OperacionComun> ops{
        OP(CreaBDCodigosPostales, true), OP(AbreBDCodigosPostales, true),
        OP(CreaBDTiposIva, true),        OP(AbreBDTiposIva, true),
        OP(CreaBDDatosAuxiliares, true), OP(AbreBDDatosAuxiliares, true),
        OP(CreaBDDivisas, true),         OP(AbreBDDivisas, true),
        OP(CreaBDIdiomas, true),         OP(CreaBDIdiomaTorvex, true),
        OP(AbreBDIdiomas, true),         OP(AbreBDIdiomaTorvex, true),
        OP(CreaBDEmpresas, true),        OP(AbreBDEmpresas, true),
        OP(CreaBDSantos, true),          OP(AbreBDSantos, true),
        OP(CreaBDTelefonos, true),       OP(AbreBDTelefonos, true),
        OP(CreaBDEtiquetas, true),       OP(AbreBDEtiquetas, false),
        OP(CreaBDDispositivos, false),   OP(AbreBDDispositivos, false),
        OP(CreaBDCajas, false),          OP(AbreBDCajas, false),
    };
#undef OP
    return ops;
}

void AbreBasesComunes(const std::function<void(int)> &progreso)
{
    // A blank session user gets this text before the first operation runs.
    if (sesion().NombreUsuarioSesion.trimmed().isEmpty())
        sesion().NombreUsuarioSesion = QStringLiteral("Control de usuarios inactivo");
    int anchura = PasoBarraComun;
    if (progreso)
        progreso(anchura);
    for (const OperacionComun &op : OperacionesComunes()) {
        // A standard exception from one database does not stop the others, and the bar still
        // advances after it.
        try {
            op.ejecuta();
        } catch (const std::exception &) {
            // each operation reports its own failures; the next one runs
        }
        // The last five operations leave the bar alone, so the width stops at 166 + 19 * 166 =
        // 3320.
        if (op.avanzaBarra) {
            anchura += PasoBarraComun;
            if (progreso)
                progreso(anchura);
        }
    }
}

} // namespace torvex::session
