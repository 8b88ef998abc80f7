#include "data/companias/Ofertas.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseOfertas;
dao::RecordsetRef RsOfertasTabla;
dao::RecordsetRef RsArticulosPorOferta;

namespace {
QString ruta() { return RutaEmpresa(QStringLiteral("Ofertas.mdb")); }
} // namespace

const EsquemaFichero &EsquemaOfertas()
{
    static const EsquemaFichero e{
        {"OfertasTabla", {Texto("OfCodigo", 4), Texto("OfDescripcion", 50), Texto("OfTipo", 1), Doble("OfCantidad1"), Doble("OfCantidad2"), Texto("OfPorFechas", 1), Fecha("OfFecha1"), Fecha("OfFecha2"), Texto("OfPorDias", 1), Texto("OfDia1", 1), Texto("OfDia2", 1), Texto("OfPorHoras", 1), Fecha("OfHora1"), Fecha("OfHora2"), Texto("OfRegaloCodigo", 10), Texto("OfRegaloDescripcion", 50), Texto("OfInactiva", 1), Texto("OfCampoLibreTexto1", 35), Texto("OfCampoLibreTexto2", 35), Texto("OfCampoLibreTexto3", 35), Texto("OfCampoLibreTexto4", 35), Texto("OfCampoLibreTexto5", 35), Doble("OfCampoLibreDouble1"), Doble("OfCampoLibreDouble2"), Doble("OfCampoLibreDouble3"), Doble("OfCampoLibreDouble4"), Doble("OfCampoLibreDouble5"), Memo("OfCampoLibreMemo1"), Memo("OfCampoLibreMemo2"), Memo("OfCampoLibreMemo3"), Memo("OfCampoLibreMemo4"), Memo("OfCampoLibreMemo5")}, {Primario("OfertasIndex1", {"OfCodigo"})}},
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
    CierraFichero(BaseOfertas, {&RsOfertasTabla, &RsArticulosPorOferta});
}

} // namespace torvex::data
