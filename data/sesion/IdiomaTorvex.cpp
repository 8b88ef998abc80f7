#include "data/sesion/IdiomaTorvex.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/sesion/AperturaConAvisos.h"
#include "platform/dao/Error.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseIdiomaTorvex;
dao::RecordsetRef RsIDIOTORVEX;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("IDIOTORVEX.MDB")); }
const AvisosModulo avisosAbre = AvisosModulo{MensajeBloqueoTorvex(), true, QStringLiteral("ERROR "), {}, true};
} // namespace

const EsquemaFichero &EsquemaIdiomaTorvex()
{
    static const EsquemaFichero esquema{
        {"IDIOTORVEX",
         {Texto("IDIOFORMUOB", 100),
          Doble("IDIOINDICE"),
          Texto("IDIOTIPO", 10),
          Texto("IDIO1", 255),
          Texto("IDIO2", 255),
          Texto("IDIO3", 255),
          Texto("IDIO4", 255)},
         {Simple("IDIONUM", {"IDIOFORMUOB", "IDIOINDICE"})}},
    };
    return esquema;
}

void CreaBDIdiomaTorvex()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaIdiomaTorvex(), dao::LangSpanish);
}

void AbreBDIdiomaTorvex()
{
    if (const auto r = ruta())
        AbreConAvisos(*r, BaseIdiomaTorvex, {{"IDIOTORVEX", &RsIDIOTORVEX}}, avisosAbre);
}

void CierraBDIdiomaTorvex()
{
    CierraFichero(BaseIdiomaTorvex, {&RsIDIOTORVEX});
}

} // namespace torvex::data
