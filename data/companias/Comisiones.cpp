#include "data/companias/Comisiones.h"

#include "data/ModuloFichero.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseComisiones;
dao::RecordsetRef RsCOMISIONESTAB;

namespace {
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("Comisiones"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaComisiones()
{
    static const EsquemaFichero e{
        {"COMISIONESTAB",
         {Doble("COMIDOCUMENTO"), Texto("COMIARTICULO", 10), Doble("COMILINEA"), Texto("COMIREPRESENTANTE", 4), Doble("COMICOMISION"), Doble("COMIIMPCOMISION"), Texto("COMILIQUIDADO", 1), Texto("COMIFECHALIQUID", 10), Doble("COMIPRECIOVENTA"), Doble("COMIPRECIOCOSTE"), Doble("COMIUNIDADCOSTE"), Texto("COMICODCLIENTE", 10), Texto("COMINOMCLIENTE", 35), Texto("COMISIONESDOCUMENTO", 4)},
         {Primario("COMIREPINDICE", {"COMIDOCUMENTO", "COMIARTICULO", "COMILINEA", "COMISIONESDOCUMENTO"}),
          Simple("COMIREPINDICEREPRE", {"COMIREPRESENTANTE"})}},
    };
    return e;
}

void CreaBDComisiones()
{
    if (const auto r = ruta())
        CreaFichero(*r, EsquemaComisiones());
}

void AbreBDComisiones()
{
    // The first failure ends the open; what it had not reached stays closed.
    const auto r = ruta();
    if (!r)
        return;
    try {
        BaseComisiones = EspacioTrabajo().OpenDatabase(*r);
        auto rs = BaseComisiones->OpenRecordset(QStringLiteral("COMISIONESTAB"));
        rs->setLockEdits(false);
        RsCOMISIONESTAB = rs;
    } catch (const dao::Error &) {
    }
}

void CierraBDComisiones()
{
    CierraFichero(BaseComisiones, {&RsCOMISIONESTAB});
}

} // namespace torvex::data
