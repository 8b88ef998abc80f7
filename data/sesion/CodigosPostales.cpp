#include "data/sesion/CodigosPostales.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCodigosPostales;
dao::RecordsetRef RsPOSTA;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("CODIGOS POSTALES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaCodigosPostales()
{
    static const EsquemaFichero esquema{
        {"POSTA",
         {Texto("CPOSTAL", 5),
          Texto("LOCALI", 35),
          Texto("LOPROVI", 35)},
         {Simple("CPNU", {"CPOSTAL"}), Simple("CPNO", {"LOCALI"})}},
    };
    return esquema;
}

void CreaBDCodigosPostales()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaCodigosPostales(), dao::LangSpanish);
}

void AbreBDCodigosPostales()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseCodigosPostales, {{"POSTA", &RsPOSTA}});
}

void CierraBDCodigosPostales()
{
    CierraFichero(BaseCodigosPostales, {&RsPOSTA});
}

} // namespace torvex::data
