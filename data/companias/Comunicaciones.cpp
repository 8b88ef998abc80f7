/*
 * Describes the port settings file, one row per company and user, and keeps its database and
 * recordset in two globals that opening fills and closing hands to CierraFichero.
 */
#include "data/companias/Comunicaciones.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseComunicaciones;
dao::RecordsetRef RsCOMUNICATABLA;

const EsquemaFichero &EsquemaComunicaciones()
{
    static const EsquemaFichero e{
        {"COMUNICATABLA",
         {Texto("COMUNICAEMPRESA", 5), Texto("COMUNICAUSUARIO", 35), Texto("COMUNICAPUERTO", 10),
          Cantidad("COMUNICABITSPORSEGUN"), Recuento("COMUNICABITSDEDATOS"), Texto("COMUNICAPARIDAD", 25),
          Texto("COMUNICABITSPARADA", 5), Texto("COMUNICACONTROLFLUJO", 25)},
         {Primario("COMUNICAINDICE", {"COMUNICAEMPRESA", "COMUNICAUSUARIO"})}},
    };
    return e;
}

void CreaBDComunicaciones()
{
    CreaFichero(RutaEmpresa(QStringLiteral("Comunicaciones.MDB")), EsquemaComunicaciones());
}

void AbreBDComunicaciones()
{
    // The first failure ends the open.
    try {
        BaseComunicaciones = EspacioTrabajo().OpenDatabase(RutaEmpresa(QStringLiteral("Comunicaciones.MDB")));
        auto rs = BaseComunicaciones->OpenRecordset(QStringLiteral("COMUNICATABLA"));
        // In DAO terms false is optimistic locking: a row is locked while Update writes it, not
        // from the moment its editing begins.
        rs->setLockEdits(false);
        // Published last, so the global never holds a recordset whose locking is not yet set.
        RsCOMUNICATABLA = rs;
    } catch (const dao::Error &) {
    }
}

void CierraBDComunicaciones()
{
    CierraFichero(BaseComunicaciones, {&RsCOMUNICATABLA});
}

} // namespace torvex::data
