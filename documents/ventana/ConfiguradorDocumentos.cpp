/*
 * Holds the shared database and recordset of the column settings and passes them to the common
 * file helpers. Opening fills the two globals and closing hands the same two back, while creating
 * works from the schema alone.
 */
#include "documents/ventana/ConfiguradorDocumentos.h"

#include "data/ModuloFichero.h"

namespace torvex::documents {

using dao::FieldType;

dao::DatabaseRef BaseConfiguradorDocumentos;
dao::RecordsetRef RsCONFIGURADOC;

namespace {
QString ruta()
{
    return data::RutaEmpresa(QStringLiteral("CONFIGURADORDEDOCUMENTOS.MDB"));
}
} // namespace

// The index pairs group and column in the order ColumnasVisibles::DeConfiguracion seeks them, so
// both must change together.
const data::EsquemaFichero &EsquemaConfiguradorDocumentos()
{
    static const data::EsquemaFichero e = {{
        "CONFIGURADOC",
        {
            {"CONFDOCUMENTO", FieldType::Text, 15},
            {"CONFCOLUMNA", FieldType::Double},
            {"CONFVALOR", FieldType::Double},
        },
        {{"CONFIGURADOCINDICE", {"CONFDOCUMENTO", "CONFCOLUMNA"}, true, true}},
    }};
    return e;
}

void CreaBDConfiguradorDocumentos()
{
    data::CreaFichero(ruta(), EsquemaConfiguradorDocumentos());
}

void AbreBDConfiguradorDocumentos()
{
    data::AbreFichero(ruta(), BaseConfiguradorDocumentos, {{"CONFIGURADOC", &RsCONFIGURADOC}});
}

void CierraBDConfiguradorDocumentos()
{
    data::CierraFichero(BaseConfiguradorDocumentos, {&RsCONFIGURADOC});
}

} // namespace torvex::documents
