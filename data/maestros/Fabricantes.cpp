/*
 * Keeps the manufacturers in a file of one table: the schema drives creation, and opening and
 * closing share the same two handles.
 */
#include "data/maestros/Fabricantes.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseFabricantes;
dao::RecordsetRef RsFABRICA;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("FABRICANTES.MDB")); }
} // namespace

const EsquemaFichero &EsquemaFabricantes()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const EsquemaFichero esquema{
        {"FABRICA",
         {Texto("FABCODIGO", 4), Texto("FABDESCRIPCION", 35), Memo("FABNOTAS"), Memo("FABIMAGEN")},
         // The key is created with Unique off; a primary index is unique all the same.
         {IndiceEsquema{"FABINDICE", {"FABCODIGO"}, true, false}, Simple("FABINDICEalf", {"FABDESCRIPCION"})}},
    };
    return esquema;
}

void CreaBDFabricantes()
{
    CreaFichero(ruta(), EsquemaFabricantes());
}

// The table name given here has to match the one in the schema.
void AbreBDFabricantes()
{
    AbreFichero(ruta(), BaseFabricantes, {{"FABRICA", &RsFABRICA}});
}

void CierraBDFabricantes()
{
    CierraFichero(BaseFabricantes, {&RsFABRICA});
}

} // namespace torvex::data
