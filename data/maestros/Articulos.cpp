/*
 * Describes the articles file and creates, opens and closes it. Two layouts are in play: the plain
 * one, from which the file is created, and a copy with one more column, set aside for the upgrade.
 * Opening fills the globals BaseArticulos and RsArticulosTabla, which CierraBDArticulos later
 * hands to CierraFichero.
 */
#include "data/maestros/Articulos.h"

#include "data/ModuloFichero.h"
#include "data/maestros/Campos.h"

namespace torvex::data {

using namespace campos;

dao::DatabaseRef BaseArticulos;
// Filled through its address by AbreBDArticulos, so code that reads articles has to run after that
// call.
dao::RecordsetRef RsArticulosTabla;

// The table's name is written again in AbreBDArticulos, and CreaBDArticulos takes the first table
// to be the articles; renaming the table or putting another before it means changing those as
// well.
const EsquemaFichero &EsquemaArticulos()
{
    // The helpers set both a column's type and the kind of figure it holds, and the kind does not
    // always follow from the name or the type. UltCompra is text of 10 characters but declared a
    // price. TarifaPrecioVenta1 to 6 are percentages, while 7 to 12 are prices. CampoNumeroLibre4
    // is a quantity, while its four neighbours are Libre. Only ArtCodigo has a Primario index; the
    // alternative code and the description are indexed with Simple, which sets both index flags to
    // false.
    static const EsquemaFichero esquema{
        {"ArticulosTabla",
         {
             Texto("ArtCodigo", 10),
             Texto("CodigoAlternativo", 35),
             Texto("Descripcion", 50),
             Memo("Detalles"),
             Texto("Familia", 4),
             Texto("DescripcionFamilia", 35),
             Texto("TipoIVA", 4),
             Texto("DescripcionIVA", 35),
             Precio("MedioCoste"),
             DeClase(Texto("UltCompra", 10), ClaseCifra::Precio),
             Cantidad("StockMin"),
             Cantidad("StockMax"),
             Cantidad("Stock"),
             Cantidad("StockVenta"),
             Numero("Unidad"),
             Cantidad("Volumen"),
             Cantidad("Lote"),
             Cantidad("UnidadLote"),
             Cantidad("Peso"),
             Precio("TasaPtoVerde"),
             Memo("Imagen"),
             Porcentaje("TarifaPrecioVenta1"),
             Porcentaje("TarifaPrecioVenta2"),
             Porcentaje("TarifaPrecioVenta3"),
             Porcentaje("TarifaPrecioVenta4"),
             Porcentaje("TarifaPrecioVenta5"),
             Porcentaje("TarifaPrecioVenta6"),
             Precio("TarifaPrecioVenta7"),
             Precio("TarifaPrecioVenta8"),
             Precio("TarifaPrecioVenta9"),
             Precio("TarifaPrecioVenta10"),
             Precio("TarifaPrecioVenta11"),
             Precio("TarifaPrecioVenta12"),
             Texto("NumerosSerie", 1),
             Texto("ControlStockNumSerie", 1),
             Texto("EsLotes", 1),
             Texto("ControlFechaCaducidad", 1),
             Texto("DiasFechaCaducidad", 4),
             Texto("TipoMateriaPrima", 1),
             Texto("TipoEsServicio", 1),
             Texto("TipoArticuloObsoleto", 1),
             Recuento("FabricDiasGarantia"),
             Texto("FabricCodigo", 4),
             Texto("FabricDescripcion", 35),
             Texto("FabricFecAlta", 10),
             Texto("FabricFecBaja", 10),
             Texto("ProveedorCodigo", 10),
             Texto("ProveedorNombre", 35),
             Precio("TPVPrecio"),
             Porcentaje("TPVDescuento"),
             Texto("EsFacturaPeriodica", 1),
             Texto("FacturaFijo", 1),
             Texto("FacturaActualizarImporte", 1),
             Texto("FacturaVariable", 1),
             Texto("FacturaTabla", 1),
             Recuento("IniFactMesOrigen"),
             Texto("FacturaMesOrigen", 2),
             Numero("CuentaVentas"),
             Numero("CuentaCompras"),
             Texto("PublicableWeb", 1),
             Texto("ExclusivaPublicableWeb", 1),
             Memo("ImagenArticulo"),
             Memo("CampoUsuario1"),
             Memo("CampoUsuario2"),
             Memo("CampoUsuario3"),
             Memo("CampoUsuario4"),
             Memo("CampoUsuario5"),
             Memo("CampoUsuario6"),
             Memo("CampoUsuario7"),
             Memo("CampoUsuario8"),
             Texto("CampoTextoLibre1", 35),
             Texto("CampoTextoLibre2", 35),
             Texto("CampoTextoLibre3", 35),
             Texto("CampoTextoLibre4", 35),
             Texto("CampoTextoLibre5", 35),
             Libre("CampoNumeroLibre1"),
             Libre("CampoNumeroLibre2"),
             Libre("CampoNumeroLibre3"),
             Cantidad("CampoNumeroLibre4"),
             Libre("CampoNumeroLibre5"),
             Texto("ARTICODIGOBARRAS", 10),
             Texto("ARTIDIGITOCONTROLBARRAS", 1),
             Texto("ARTICULOCODIGODEBARRAS", 12),
             Texto("ARTISIMBOLOGIACODIGOBARRAS", 10),
             Texto("ARTIMENSAJECODIGOBARRAS", 25),
             Texto("DescripcionCodigoBarras", 50),
         },
         {Primario("ArtCodigoIndice", {"ArtCodigo"}), Simple("ArtCodigoAltIndice", {"CodigoAlternativo"}),
          Simple("ArtDescripcionIndice", {"Descripcion"})}},
    };
    return esquema;
}

void CreaBDArticulos()
{
    const QString ruta = RutaEmpresa(QStringLiteral("ARTICULOS.MDB"));
    // Given the plain layout, so CampoOleImagen is not among the columns asked for here.
    CreaFichero(ruta, EsquemaArticulos());
    // The article's picture itself is left to the company's upgrade, which
    // fills it from the picture's file.
    EsquemaFichero actualizado = EsquemaArticulos();
    // The column goes into the copy. Added to the static layout, it would reach every later user
    // of EsquemaArticulos and be added again at each create.
    actualizado.front().campos.push_back({QStringLiteral("CampoOleImagen"), dao::FieldType::LongBinary});
    // Comes after CreaFichero, under the same path: if that call throws, no upgrade layout is set.
    FijaEsquemaDeActualizacion(ruta, actualizado);
}

// Unlike the open of the warehouses, this one adds no rows of its own.
void AbreBDArticulos()
{
    // The open has always spelt the name this way; names resolve without regard to case.
    AbreFichero(RutaEmpresa(QStringLiteral("Articulos.MDB")), BaseArticulos, {{"ArticulosTabla", &RsArticulosTabla}});
}

void CierraBDArticulos()
{
    CierraFichero(BaseArticulos, {&RsArticulosTabla});
}

} // namespace torvex::data
