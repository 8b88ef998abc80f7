#include "data/sesion/Cajas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseCajas;
dao::RecordsetRef RsCAJASTABLA;

namespace {
std::optional<QString> ruta() { return RutaEnPrograma(QStringLiteral("Configuracion de Cajas.mdb")); }
} // namespace

const EsquemaFichero &EsquemaCajas()
{
    static const EsquemaFichero esquema{
        {"CAJASTABLA",
         {Texto("CAJCODIGO", 4),
          Texto("CAJDESCRIPCION", 35),
          Texto("CAJSERIE", 2),
          Texto("CAJALMACEN", 4),
          Texto("CAJGRUPO", 4)},
         {Primario("CAJASINDICE", {"CAJCODIGO"})}},
    };
    return esquema;
}

void CreaBDCajas()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaCajas(), dao::LangSpanish);
}

void AbreBDCajas()
{
    if (const auto r = ruta())
        AbreFichero(*r, BaseCajas, {{"CAJASTABLA", &RsCAJASTABLA}});
    InsertaCajaPorDefecto();
}

void CierraBDCajas()
{
    CierraFichero(BaseCajas, {&RsCAJASTABLA});
}

void InsertaCajaPorDefecto()
{
    static const char *const filas[][2] = {
        {"0001", "Caja Principal"},
    };
    for (const auto &f : filas) {
        const QString codigo = QString::fromUtf8(f[0]);
        AnadeSiFalta(RsCAJASTABLA, QStringLiteral("CAJASINDICE"), {codigo}, [&] {
            return ValoresFila{{"CAJCODIGO", codigo}, {"CAJDESCRIPCION", QString::fromUtf8(f[1])}};
        });
    }
}

} // namespace torvex::data
