/*
 * Manages the yearly file of purchase invoices: its path, its schema and the global database and
 * recordsets. The schema comes from the shared purchase layout, and both the create and the open
 * take their tables from it.
 */
#include "data/compras/ComprasFacturas.h"

#include "data/ModuloFichero.h"
#include "data/RastroDocumentos.h"
#include "data/compras/DocumentoCompra.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

dao::DatabaseRef BaseComprasFacturas;
dao::RecordsetRef RsComprasFacturaTabla;
dao::RecordsetRef RsComprasFacturaSLineas;

namespace {
// An empty path makes create and open return without touching a file.
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("ComprasFacturas"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaComprasFacturas()
{
    // From "ComprasFactura" and "ComprasFacturaS" the layout forms the tables ComprasFacturaTabla
    // and ComprasFacturaSLineas.
    static const EsquemaFichero e = ConRastro(EsquemaDocumentoCompra({
        "ComprasFactura",
        "ComprasFactura",
        {"ComprasFacturaNumeroRecibo", "ComprasFacturaNumeroPedido", "ComprasFacturaNumeroAlbara",
         "ComprasFacturaNumeroPresup", "ComprasFacturaNumerosudocu"},
        "ComprasFacturaS",
        "ComprasFacturaS2",
    }));
    return e;
}

void CreaBDComprasFacturas()
{
    if (const auto r = ruta()) {
        CreaFichero(*r, EsquemaComprasFacturas());
        // This layout adds the free fields, named from ComprasFacturaCampoLibreTexto1 on, which
        // the create above leaves out.
        FijaEsquemaDeActualizacion(*r, ConLibresDeCompra(EsquemaComprasFacturas(), QStringLiteral("ComprasFactura")));
    }
}

void AbreBDComprasFacturas()
{
    // Names come from the schema, header first, so the recordsets follow any renaming there.
    const EsquemaFichero &tablas = EsquemaComprasFacturas();
    if (const auto r = ruta())
        AbreFichero(*r, BaseComprasFacturas,
                    {{tablas[0].nombre, &RsComprasFacturaTabla}, {tablas[1].nombre, &RsComprasFacturaSLineas}});
}

void CierraBDComprasFacturas()
{
    CierraFichero(BaseComprasFacturas, {&RsComprasFacturaTabla, &RsComprasFacturaSLineas});
}

} // namespace torvex::data
