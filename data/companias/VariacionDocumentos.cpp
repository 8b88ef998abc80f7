/*
 * Describes, creates, opens and closes VARIACIONDOCUMENTOS.MDB. All of it works on one path and on
 * the global database and recordset defined here, so open and close must name the same recordset,
 * and the table name given on opening must match the schema.
 */
#include "data/companias/VariacionDocumentos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseVariacionDocumentos;
dao::RecordsetRef RsVARIADOCUTABLA;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("VARIACIONDOCUMENTOS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaVariacionDocumentos()
{
    // Built on the first call and then shared by reference. A row is keyed by document number plus
    // line number.
    static const EsquemaFichero e{
        {"VARIADOCUTABLA",
         {NumeroDeDocumento("VARIADOCUDOCUMENTO"), Texto("VARIADOCUCLIENTE", 10), Fecha("VARIADOCUFECHA"),
          Texto("VARIADOCUARTICULO", 10), Cantidad("VARIADOCUCANTIDAD"), Texto("VARIADOCUALMACEN", 4),
          Texto("VARIADOCUPROVEEDOR", 10), Numero("VARIADOCULINEA")},
         {Primario("VARIADOCUINDICE", {"VARIADOCUDOCUMENTO", "VARIADOCULINEA"})}},
    };
    return e;
}

void CreaBDVariacionDocumentos()
{
    CreaFichero(ruta(), EsquemaVariacionDocumentos(), dao::LangGeneral);
}

void AbreBDVariacionDocumentos()
{
    AbreFichero(ruta(), BaseVariacionDocumentos, {{"VARIADOCUTABLA", &RsVARIADOCUTABLA}});
}

void CierraBDVariacionDocumentos()
{
    CierraFichero(BaseVariacionDocumentos, {&RsVARIADOCUTABLA});
}

} // namespace torvex::data
