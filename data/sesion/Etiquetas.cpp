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
    static const EsquemaFichero esquema = [] {
        TablaEsquema t{"ETIQUETAS", {Texto("ETIQUETAID", 5), Texto("ETIQUETANOMBRE", 35)},
                       {Primario("ETIQUETASINDICE", {"ETIQUETAID"})}};
        for (const char *c : {"ETIQUETAPAPELALTO", "ETIQUETAPAPELANCHO", "ETIQUETAPAPELMARGENVERTICAL",
                              "ETIQUETAPAPELMARGENHORIZONTAL", "ETIQUETAALTO", "ETIQUETAANCHO",
                              "ETIQUETASEPARACIONVERTICAL", "ETIQUETASEPARACIONHORIZONTAL"})
            t.campos.push_back(Doble(c));
        t.campos.push_back(Entero("ETIQUETANUMEROVERTICAL"));
        t.campos.push_back(Entero("ETIQUETANUMEROHORIZONTAL"));
        for (const char *c : {"ETIQUETACOLORTEXTO", "ETIQUETACOLORFONDO", "ETIQUETAORIENTACION"})
            t.campos.push_back(Texto(c, 20));
        t.campos.push_back(Texto("ETIQUETAESTILOBORDES", 50));
        t.campos.push_back(Texto("ETIQUETAALINEACIONTEXTO", 20));
        t.campos.push_back(Texto("ETIQUETAIMPRESORA", 100));
        for (const char *c : {"ETIQUETAMOSTRARCODIGO", "ETIQUETAMOSTRARDESCRIPCION", "ETIQUETAMOSTRARPRECIO"})
            t.campos.push_back(Texto(c, 2));
        return EsquemaFichero{t};
    }();
    return esquema;
}

void CreaBDEtiquetas()
{
    // The stand-in layout of earlier builds, which nothing but its creation wrote.
    static const QStringList retirados = {"ETIQCODIGO", "ETIQDESCRIPCION", "ETIQFILAS", "ETIQCOLUMNAS",
                                          "ETIQALTO", "ETIQANCHO", "ETIQMARGENSUP", "ETIQMARGENIZQ"};
    if (const auto r = ruta())
        if (CreaFichero(*r, EsquemaEtiquetas(), dao::LangSpanish) == ResultadoCrea::Existia)
            AdaptaFichero(*r, EsquemaEtiquetas(), retirados);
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
