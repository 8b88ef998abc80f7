/*
 * Keeps the rental-withholding returns in one database per year, with the path worked out afresh
 * from the session's active year on each create or open. When no path comes out, both return
 * without doing anything. Closing needs no path: it acts on whatever BaseModelo115 and RsMODEL115
 * hold.
 */
#include "data/companias/Modelo115.h"

#include "data/ModuloFichero.h"
#include "data/companias/ReglasModelos.h"
#include "data/empresa/RutaEjercicio.h"
#include "data/maestros/Campos.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseModelo115;
dao::RecordsetRef RsMODEL115;

namespace {
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("M115"), sesion().EjercicioActivo.trimmed(), QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaModelo115()
{
    // The primary key allows one row per company and period. It holds no year, since the year is
    // told by the file name.
    static const EsquemaFichero e{
        {"MODEL115", {Texto("EMPRES115", 5), Texto("PERIO115", 2), Texto("DEL115", 20), Texto("ADM115", 20), Texto("CAD115", 5), Texto("NIF115", 9), Texto("RAZ115", 35), Texto("TVI115", 2), Texto("VIA115", 25), Texto("TEL115", 9), Texto("MUN115", 20), Texto("CPO115", 20), Texto("COD115", 5), Recuento("ARR115"), Euros("IAR115"), Porcentaje("RET115"), Recuento("ARE115"), Euros("VRE115"), Euros("IRE115"), Euros("TOT115")}, {Primario("MO115NUM", {"EMPRES115", "PERIO115"})}},
    };
    return e;
}

void CreaBDModelo115()
{
    if (const auto r = ruta())
        ReglasModelos::CreaSilencioso(*r, EsquemaModelo115());
}

void AbreBDModelo115()
{
    if (const auto r = ruta())
        ReglasModelos::AbreSilencioso(*r, BaseModelo115, {[] {
                                          // The global is set last, so if opening or the lock
                                          // setting fails, RsMODEL115 does not receive a
                                          // half-prepared recordset.
                                          auto rs = BaseModelo115->OpenRecordset(QStringLiteral("MODEL115"));
                                          rs->setLockEdits(false);
                                          RsMODEL115 = rs;
                                      }},
                                      [] { CierraBDModelo115(); }, EsquemaModelo115());
}

void CierraBDModelo115()
{
    CierraFichero(BaseModelo115, {&RsMODEL115});
}

} // namespace torvex::data
