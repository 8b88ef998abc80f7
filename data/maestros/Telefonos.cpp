/*
 * Describes the customer phones file and ties its creation, opening and closing to one path, one
 * schema and one pair of shared handles, which are there to use between AbreBDTelefonos and
 * CierraBDTelefonos.
 */
#include "data/maestros/Telefonos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/core/ProgramFolder.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseTelefonos;
dao::RecordsetRef RsTELEFON;

namespace {
QString ruta() { return RutaEnPrograma(QStringLiteral("TELEFONOS DE CLIENTES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaTelefonos()
{
    // The company code leads both indexes because the companies share the table. A customer may
    // have several phones, but not the same number twice.
    static const EsquemaFichero esquema{
        {"TELEFON",
         {Texto("TELECODIGOEMPRESA", 5), Texto("TELECODIGO", 10), Texto("TELETELEFONO", 15), Texto("TELEEXTENSION", 5),
          Texto("TELEFAX", 15), Texto("TELECONTACTO", 35)},
         {Primario("TELEINDICE", {"TELECODIGOEMPRESA", "TELECODIGO", "TELETELEFONO"}),
          Simple("TELEINDICETELEF", {"TELECODIGOEMPRESA", "TELETELEFONO"})}},
    };
    return esquema;
}

void CreaBDTelefonos()
{
    CreaFichero(ruta(), EsquemaTelefonos());
}

void AbreBDTelefonos()
{
    AbreFichero(ruta(), BaseTelefonos, {{"TELEFON", &RsTELEFON}});
}

void CierraBDTelefonos()
{
    CierraFichero(BaseTelefonos, {&RsTELEFON});
}

} // namespace torvex::data
