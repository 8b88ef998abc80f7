/*
 * Keeps the tips file's layout and its opening and closing, with engine errors answered by two
 * sets of rules, one for creating and one for opening.
 */
#include "data/sesion/Consejos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/sesion/AperturaConAvisos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseConsejos;
dao::RecordsetRef RsCONSEJO;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("CONSEJOS.MDB")); }
// These three numbers end the creation without a message; other errors are shown, except that the
// file already exists, which passes quietly.
const AvisosModulo avisosCrea = AvisosModulo{MensajeBloqueoTorvex(), true, QStringLiteral("ERROR"), {91, 3219, 3420}, false};
// With no ending numbers, a failed step does not stop the opening, and a damaged file gets one
// repair.
const AvisosModulo avisosAbre = AvisosModulo{MensajeBloqueoTorvex(), true, QStringLiteral("ERROR "), {}, true};
} // namespace

const EsquemaFichero &EsquemaConsejos()
{
    static const EsquemaFichero esquema{
        {"CONSEJO", {Numero("NUMEROCONSE"), Memo("DESCRICONSE")}, {Primario("CONSEJOnum", {"NUMEROCONSE"})}},
    };
    return esquema;
}

void CreaBDConsejos()
{
    if (const auto r = ruta())
        CreaConAvisos(*r, EsquemaConsejos(), dao::LangSpanish, avisosCrea);
}

void AbreBDConsejos()
{
    if (const auto r = ruta())
        AbreConAvisos(*r, BaseConsejos, {{"CONSEJO", &RsCONSEJO}}, avisosAbre);
}

void CierraBDConsejos()
{
    CierraFichero(BaseConsejos, {&RsCONSEJO});
}

} // namespace torvex::data
