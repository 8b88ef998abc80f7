#include "data/sesion/Etiquetas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEtiquetas;
dao::RecordsetRef RsETIQUETAS;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("ETIQUETAS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaEtiquetas()
{
    static const EsquemaFichero esquema{
        {"ETIQUETAS",
         {Texto("ETIQCODIGO", 4),
          Texto("ETIQDESCRIPCION", 35),
          Doble("ETIQFILAS"),
          Doble("ETIQCOLUMNAS"),
          Doble("ETIQALTO"),
          Doble("ETIQANCHO"),
          Doble("ETIQMARGENSUP"),
          Doble("ETIQMARGENIZQ")},
         {Primario("ETIQUETASINDICE", {"ETIQCODIGO"})}},
    };
    return esquema;
}

void CreaBDEtiquetas()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaEtiquetas(), dao::LangSpanish);
}

void AbreBDEtiquetas()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseEtiquetas, {{"ETIQUETAS", &RsETIQUETAS}});
}

void CierraBDEtiquetas()
{
    CierraFichero(BaseEtiquetas, {&RsETIQUETAS});
}

} // namespace torvex::data
