/*
 * Keeps the file of translated window texts in the program folder, with four memo fields for each
 * pair of IDIOFORMUOB and IDIOINDICE. Creation also adapts a file that was already there; opening
 * goes through AbreConAvisos with the settings below and sets the shared handles, which closing
 * takes back.
 */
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
// Built once at static initialisation, not at each opening.
const AvisosModulo avisosAbre = AvisosModulo{MensajeBloqueoTorvex(), true, QStringLiteral("ERROR "), {}, true};
} // namespace

const EsquemaFichero &EsquemaIdiomaTorvex()
{
    // The key takes both fields, so the same IDIOINDICE can appear under several IDIOFORMUOB.
    static const EsquemaFichero esquema{
        {"IDIOTORVEX",
         {Texto("IDIOFORMUOB", 20),
          Texto("IDIOINDICE", 25),
          Texto("IDIOTIPO", 1),
          Memo("IDIO1"),
          Memo("IDIO2"),
          Memo("IDIO3"),
          Memo("IDIO4")},
         {Primario("IDIONUM", {"IDIOFORMUOB", "IDIOINDICE"})}},
    };
    return esquema;
}

void CreaBDIdiomaTorvex()
{
    if (const auto r = ruta())
        if (CreaFichero(*r, EsquemaIdiomaTorvex(), dao::LangSpanish) == ResultadoCrea::Existia)
            AdaptaFichero(*r, EsquemaIdiomaTorvex()); // earlier builds had other types and no key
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
