/*
 * Describes the customer types file and creates, opens and closes it through the shared file
 * helpers. The schema, the path and the table names are the same for the three operations, so a
 * table added to the schema also needs its handle in the opening and closing lists.
 */
#include "data/maestros/TiposCliente.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseTiposCliente;
dao::RecordsetRef RsTIPOCLI;
dao::RecordsetRef RsTIPOFAMICLI;
dao::RecordsetRef RsTIPOARTICLI;

namespace {
// Worked out at each call instead of being kept, so no path is stored here that could go stale.
QString ruta() { return RutaEmpresa(QStringLiteral("TIPOS DE CLIENTES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaTiposCliente()
{
    // The keys allow one discount row per type and family, and one per type and article; the
    // article row holds six percentages.
    static const EsquemaFichero esquema{
        {"TIPOCLI",
         {Texto("TIPOCODIGO", 4), Texto("TIPODESCRIPCION", 35)},
         {Primario("TIPOINDICE", {"TIPOCODIGO"}), Simple("TIPOINDICEalf", {"TIPODESCRIPCION"})}},
        {"TIPOFAMICLI",
         {Texto("TIPOFAMICODIGO", 4), Texto("TIPOFAMILINEA", 4), Texto("TIPOFAMIDESCRI", 50),
          Porcentaje("TIPOFAMIDESCUEN")},
         {Primario("TIPOFAMIINDICE", {"TIPOFAMICODIGO", "TIPOFAMILINEA"})}},
        {"TIPOARTICLI",
         {Texto("TIPOARTICODIGO", 4), Texto("TIPOARTIARTI", 10), Texto("TIPOARTIDESCRI", 50),
          Porcentaje("TIPOARTIDESCUEN1"), Porcentaje("TIPOARTIDESCUEN2"), Porcentaje("TIPOARTIDESCUEN3"), Porcentaje("TIPOARTIDESCUEN4"),
          Porcentaje("TIPOARTIDESCUEN5"), Porcentaje("TIPOARTIDESCUEN6")},
         {Primario("TIPOARTIINDICE", {"TIPOARTICODIGO", "TIPOARTIARTI"})}},
    };
    return esquema;
}

void CreaBDTiposCliente()
{
    CreaFichero(ruta(), EsquemaTiposCliente());
}

void AbreBDTiposCliente()
{
    AbreFichero(ruta(), BaseTiposCliente,
                {{"TIPOCLI", &RsTIPOCLI}, {"TIPOFAMICLI", &RsTIPOFAMICLI}, {"TIPOARTICLI", &RsTIPOARTICLI}});
}

void CierraBDTiposCliente()
{
    CierraFichero(BaseTiposCliente, {&RsTIPOCLI, &RsTIPOFAMICLI, &RsTIPOARTICLI});
}

} // namespace torvex::data
