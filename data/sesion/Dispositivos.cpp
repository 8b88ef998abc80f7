#include "data/sesion/Dispositivos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseDispositivos;
dao::RecordsetRef RsGruposTabla;
dao::RecordsetRef RsLectorTabla;
dao::RecordsetRef RsVisorTabla;
dao::RecordsetRef RsImpresorasTabla;
dao::RecordsetRef RsBasculasTabla;
dao::RecordsetRef RsCajonesTabla;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("Configuracion de dispositivos.mdb")); }
} // namespace

const EsquemaFichero &EsquemaDispositivos()
{
    static const EsquemaFichero esquema{
        {"GruposTabla",
         {Texto("GRUCODIGO", 4),
          Texto("GRUDESCRIPCION", 35),
          Texto("GRULECTOR", 4),
          Texto("GRUVISOR", 4),
          Texto("GRUIMPRESORA", 4),
          Texto("GRUBASCULA", 4),
          Texto("GRUCAJON", 4)},
         {Primario("GruposIndice", {"GRUCODIGO"})}},
        {"LectorTabla",
         {Texto("LECCODIGO", 4),
          Texto("LECDESCRIPCION", 35),
          Texto("LECPUERTO", 50)},
         {Primario("LectorIndice", {"LECCODIGO"})}},
        {"VisorTabla",
         {Texto("VISCODIGO", 4),
          Texto("VISDESCRIPCION", 35),
          Texto("VISPUERTO", 50)},
         {Primario("VisorIndice", {"VISCODIGO"})}},
        {"ImpresorasTabla",
         {Texto("IMPCODIGO", 4),
          Texto("IMPDESCRIPCION", 35),
          Texto("IMPPUERTO", 50)},
         {Primario("ImpresorasIndice", {"IMPCODIGO"})}},
        {"BasculasTabla",
         {Texto("BASCODIGO", 4),
          Texto("BASDESCRIPCION", 35),
          Texto("BASPUERTO", 50)},
         {Primario("BasculasIndice", {"BASCODIGO"})}},
        {"CajonesTabla",
         {Texto("CAJONCODIGO", 4),
          Texto("CAJONDESCRIPCION", 35),
          Texto("CAJONPUERTO", 50)},
         {Primario("CajonesIndice", {"CAJONCODIGO"})}},
    };
    return esquema;
}

void CreaBDDispositivos()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaDispositivos(), dao::LangSpanish);
}

void AbreBDDispositivos()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseDispositivos, {{"GruposTabla", &RsGruposTabla}, {"LectorTabla", &RsLectorTabla}, {"VisorTabla", &RsVisorTabla}, {"ImpresorasTabla", &RsImpresorasTabla}, {"BasculasTabla", &RsBasculasTabla}, {"CajonesTabla", &RsCajonesTabla}});
    InsertaGrupoDispositivosPorDefecto();
}

void CierraBDDispositivos()
{
    CierraFichero(BaseDispositivos, {&RsGruposTabla, &RsLectorTabla, &RsVisorTabla, &RsImpresorasTabla, &RsBasculasTabla, &RsCajonesTabla});
}

void InsertaGrupoDispositivosPorDefecto()
{
    static const char *const filas[][2] = {
        {"0001", "Grupo General"},
    };
    for (const auto &f : filas) {
        const QString codigo = QString::fromUtf8(f[0]);
        AnadeSiFalta(RsGruposTabla, QStringLiteral("GruposIndice"), {codigo}, [&] {
            return ValoresFila{{"GRUCODIGO", codigo}, {"GRUDESCRIPCION", QString::fromUtf8(f[1])}};
        });
    }
}

} // namespace torvex::data
