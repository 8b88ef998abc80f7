/*
 * Keeps the saints calendar in the program folder, with one description for each day and month.
 * Creation and opening go through the variants that take an AvisosModulo, each with its own
 * settings, and do nothing without a path; closing uses the plain CierraFichero.
 */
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
    // Day and month together form the key, so a date has a single row and one text of up to 50
    // characters.
    static const EsquemaFichero esquema{
        {"SANTOS",
         {Numero("DIASSANTOS"),
          Numero("MESSANTOS"),
          Texto("DESCRISANTOS", 50)},
         // Meant primary but not unique; the engine keeps every primary key unique.
         {Primario("SANTOSnum", {"DIASSANTOS", "MESSANTOS"})}},
    };
    return esquema;
}

void CreaBDSantos()
{
    if (const auto r = ruta()) {
        CreaConAvisos(*r, EsquemaSantos(), dao::LangSpanish, avisosCrea);
        // Runs after every creation call, whatever its outcome, not just for an existing file.
        AdaptaFichero(*r, EsquemaSantos()); // earlier builds kept day and month as text
    }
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
