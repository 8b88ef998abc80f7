/*
 * Holds the schema of the bank entities file and creates, opens and closes it in the folder given
 * by RutaEmpresa. Creation takes the schema, while opening ties the table ENTIDAD to the shared
 * recordset RsENTIDAD. Each opening then makes sure that the cash entity exists, so code running
 * after AbreBDEntidadesBancarias can count on finding it.
 */
#include "data/companias/EntidadesBancarias.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "data/maestros/FilasPorDefecto.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseEntidadesBancarias;
dao::RecordsetRef RsENTIDAD;

namespace {
// Worked out at each call rather than kept, so that creating and opening both ask RutaEmpresa for
// the path at that moment.
QString ruta() { return RutaEmpresa(QStringLiteral("ENTIDADES BANCARIAS.MDB")); }
} // namespace

const EsquemaFichero &EsquemaEntidadesBancarias()
{
    // One record holds a whole entity: interest bands and charges are numbered fields from 1 to 5,
    // not rows of another table. ENTCODIGO is the primary key, and its index name is repeated in
    // InsertaEntidadCajaPorDefecto.
    static const EsquemaFichero e{
        {"ENTIDAD",
         {Texto("ENTCODIGO", 4), Texto("ENTDESCRI", 35), Texto("ENTCALLE", 35), Texto("ENTCODPOSTAL", 5), Texto("ENTPOBLACION", 35), Texto("ENTDOMSUCUR", 35), Texto("ENTTELEFONO", 14), Texto("ENTFAX", 14), Texto("ENTCIF", 9), Texto("ENTAPODERADO", 35), Texto("ENTDIRECTOR", 35), Texto("ENTENTIDAD", 4), Texto("ENTSUCURSAL", 4), Texto("ENTDIGCONT", 2), Texto("ENTCUENTA", 10), Numero("ENTCTACONTABLE"), Texto("ENTCTAAHORRO", 10), Texto("ENTCTARIESGO", 10), Texto("ENTCTARIESGODTO", 10), Texto("ENTCTARIESGOPAG", 10), Texto("ENTCTAGTOSBANC", 10), Importe("ENTRIESGOSCONCED"), Importe("ENTCTARIESGOCONSU"), Texto("ENTDEMORAIMPAGAD", 10), Texto("ENTINTDE1", 4), Texto("ENTINTDE2", 4), Texto("ENTINTDE3", 4), Texto("ENTINTDE4", 4), Texto("ENTINTDE5", 4), Texto("ENTINTAS1", 4), Texto("ENTINTAS2", 4), Texto("ENTINTAS3", 4), Texto("ENTINTAS4", 4), Texto("ENTINTAS5", 4), Porcentaje("ENTINTPOR1"), Porcentaje("ENTINTPOR2"), Porcentaje("ENTINTPOR3"), Porcentaje("ENTINTPOR4"), Porcentaje("ENTINTPOR5"), Texto("ENTCOMISTEF1", 7), Texto("ENTCOMISTEF2", 7), Texto("ENTCOMISTEF3", 7), Texto("ENTCOMISTEF4", 7), Texto("ENTCOMISTEF5", 7), Importe("ENTCOMISTEFPTAS1"), Importe("ENTCOMISTEFPTAS2"), Importe("ENTCOMISTEFPTAS3"), Importe("ENTCOMISTEFPTAS4"), Importe("ENTCOMISTEFPTAS5"), Texto("ENTCOMISOTROS1", 10), Texto("ENTCOMISOTROS2", 10), Texto("ENTCOMISOTROS3", 10), Texto("ENTCOMISOTROS4", 10), Texto("ENTCOMISOTROS5", 10), Importe("ENTCOMISOTROSPTAS1"), Importe("ENTCOMISOTROSPTAS2"), Importe("ENTCOMISOTROSPTAS3"), Importe("ENTCOMISOTROSPTAS4"), Importe("ENTCOMISOTROSPTAS5"), Texto("ENTPRESENNIF", 9), Texto("ENTPRESENNOMBRE", 35), Texto("ENTPRESENENTIDAD", 4), Texto("ENTPRESENDIGITO", 2), Texto("ENTPRESENOFICINA", 4), Texto("ENTPRESENSUFIJO", 3), Texto("ENTPRESENCODREGIS", 2), Texto("ENTPRESENCODIGDATO", 2), Texto("ENTORDENANIF", 9), Texto("ENTORDENANOMBRE", 35), Texto("ENTORDENAENTIDAD", 4), Texto("ENTORDENASUCURSAL", 4), Texto("ENTORDENADIGITO", 2), Texto("ENTORDENACUENTA", 10), Texto("ENTORDENASUFIJO", 3), Texto("ENTORDENACODREGIS", 2), Texto("ENTORDENACODIGDATO", 2)},
         {Primario("ENTIDADINDICE", {"ENTCODIGO"}), Simple("ENTIDADINDICEALF", {"ENTDESCRI"})}},
    };
    return e;
}

void CreaBDEntidadesBancarias()
{
    CreaFichero(ruta(), EsquemaEntidadesBancarias());
}

void AbreBDEntidadesBancarias()
{
    AbreFichero(ruta(), BaseEntidadesBancarias, {{"ENTIDAD", &RsENTIDAD}});
    // Has to follow the opening, since it searches and adds through RsENTIDAD.
    InsertaEntidadCajaPorDefecto();
}

void CierraBDEntidadesBancarias()
{
    CierraFichero(BaseEntidadesBancarias, {&RsENTIDAD});
}

void InsertaEntidadCajaPorDefecto()
{
    // The key looked for and the ENTCODIGO written must stay the same; if they differed, the
    // search would miss the row at every opening and try to add it again. The code fills the four
    // characters of the field.
    AnadeSiFalta(RsENTIDAD, QStringLiteral("ENTIDADINDICE"), {QStringLiteral("9999")}, [] {
        return ValoresFila{{"ENTCODIGO", QStringLiteral("9999")}, {"ENTDESCRI", QStringLiteral("CAJA")}};
    });
}

} // namespace torvex::data
