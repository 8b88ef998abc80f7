#include "data/sesion/Santos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/sesion/AperturaConAvisos.h"
#include "platform/dao/Error.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseSantos;
dao::RecordsetRef RsSANTOS;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("SANTOS.MDB")); }
const AvisosModulo avisosCrea = AvisosModulo{MensajeBloqueoTorvex(), true, QStringLiteral("ERROR"), {}, false};
const AvisosModulo avisosAbre = AvisosModulo{MensajeBloqueoTorvex(), true, QStringLiteral("ERROR "), {}, true};
} // namespace

const EsquemaFichero &EsquemaSantos()
{
    static const EsquemaFichero esquema{
        {"SANTOS",
         {Texto("DIASSANTOS", 2),
          Texto("MESSANTOS", 2),
          Texto("DESCRISANTOS", 255)},
         {Simple("SANTOSnum", {"MESSANTOS", "DIASSANTOS"})}},
    };
    return esquema;
}

void CreaBDSantos()
{
    if (const auto r = ruta())
        CreaConAvisos(*r, EsquemaSantos(), dao::LangSpanish, avisosCrea);
}

void AbreBDSantos()
{
    if (const auto r = ruta())
        AbreConAvisos(*r, BaseSantos, {{"SANTOS", &RsSANTOS}}, avisosAbre);
}

void CierraBDSantos()
{
    CierraFichero(BaseSantos, {&RsSANTOS});
}

} // namespace torvex::data
