/*
 * Describes the two tables of the offers file and creates, opens and closes that file in the
 * company folder. Creation works from the schema, while opening ties each table to a shared
 * recordset that closing then receives back. The database and both recordsets are globals, so
 * whoever uses them works on the same open file.
 */
#include "data/companias/Ofertas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"
#include "platform/dao/Recordset.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseOfertas;
dao::RecordsetRef RsOfertasTabla;
dao::RecordsetRef RsArticulosPorOferta;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("Ofertas.mdb")); }

// An offer's first quantity is an amount for a fixed price, an amount off
// each unit, and a gift counted on the line's or the ticket's amount; a
// percentage, units taken and paid, or a count of units stay as they are.
bool ofertaEnImporte(dao::Recordset &rs)
{
    const QString tipo = rs.value(QStringLiteral("OfTipo")).toString().trimmed();
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1"))
        return true;
    // For type 4 the second quantity decides: 1 or 2 makes the first quantity money, 3 does not.
    // An empty OfCantidad2 reads as 0 and so gives false.
    const double cuenta = rs.value(QStringLiteral("OfCantidad2")).toDouble();
    return tipo == QLatin1String("4") && (cuenta == 1 || cuenta == 2);
}
} // namespace

const EsquemaFichero &EsquemaOfertas()
{
    // Built once, at the first call. OfCantidad1 carries ofertaEnImporte beside its class because
    // the same column holds money in some rows and other figures in the rest; that test reads
    // OfTipo and OfCantidad2 by name.
    static const EsquemaFichero e{
        {"OfertasTabla", {Texto("OfCodigo", 4), Texto("OfDescripcion", 50), Texto("OfTipo", 1), DeClase(Doble("OfCantidad1"), ClaseCifra::Importe, ofertaEnImporte), Cantidad("OfCantidad2"), Texto("OfPorFechas", 1), Fecha("OfFecha1"), Fecha("OfFecha2"), Texto("OfPorDias", 1), Texto("OfDia1", 1), Texto("OfDia2", 1), Texto("OfPorHoras", 1), Fecha("OfHora1"), Fecha("OfHora2"), Texto("OfRegaloCodigo", 10), Texto("OfRegaloDescripcion", 50), Texto("OfInactiva", 1), Texto("OfCampoLibreTexto1", 35), Texto("OfCampoLibreTexto2", 35), Texto("OfCampoLibreTexto3", 35), Texto("OfCampoLibreTexto4", 35), Texto("OfCampoLibreTexto5", 35), Libre("OfCampoLibreDouble1"), Libre("OfCampoLibreDouble2"), Libre("OfCampoLibreDouble3"), Libre("OfCampoLibreDouble4"), Libre("OfCampoLibreDouble5"), Memo("OfCampoLibreMemo1"), Memo("OfCampoLibreMemo2"), Memo("OfCampoLibreMemo3"), Memo("OfCampoLibreMemo4"), Memo("OfCampoLibreMemo5")}, {Primario("OfertasIndex1", {"OfCodigo"})}},
        {"ArticulosPorOferta", {Texto("OfCodigo", 4), Texto("OfCodArticulo", 10), Texto("OfArtiDescrip", 75), Texto("OfArtiFamilia", 4)}, {Primario("OfertasIndex2", {"OfCodigo", "OfCodArticulo"})}},
    };
    return e;
}

void CreaBDOfertas()
{
    CreaFichero(ruta(), EsquemaOfertas());
}

void AbreBDOfertas()
{
    AbreFichero(ruta(), BaseOfertas, {{"OfertasTabla", &RsOfertasTabla}, {"ArticulosPorOferta", &RsArticulosPorOferta}});
}

void CierraBDOfertas()
{
    // The list matches the recordsets bound in AbreBDOfertas; a table added there belongs here
    // too.
    CierraFichero(BaseOfertas, {&RsOfertasTabla, &RsArticulosPorOferta});
}

} // namespace torvex::data
