/*
 * Manages the yearly file of purchase orders: its path, its schema and the global database and
 * recordsets. It fills the shared purchase layout with the order names and, unlike delivery notes
 * and invoices, does not pass it through ConRastro.
 */
#include "data/compras/ComprasPedidos.h"

#include "data/ModuloFichero.h"
#include "data/compras/DocumentoCompra.h"
#include "data/empresa/RutaEjercicio.h"
#include "platform/core/Sesion.h"

namespace torvex::data {

dao::DatabaseRef BaseComprasPedidos;
dao::RecordsetRef RsComprasPedidosTabla;
dao::RecordsetRef RsComprasPedidosLineas;

namespace {
// Follows the session's active year at the moment of the call.
std::optional<QString> ruta()
{
    return RutaAnual(QStringLiteral("ComprasPedidos"), sesion().EjercicioActivo, QStringLiteral(".MDB"));
}
} // namespace

const EsquemaFichero &EsquemaComprasPedidos()
{
    // Header and lines share the table stem, so "Tabla" and "Lineas" tell the tables apart, and
    // the 2 in the prefix tells the fields apart.
    static const EsquemaFichero e = EsquemaDocumentoCompra({
        "ComprasPedidos",
        "ComprasPedidos",
        {"ComprasPedidosNumeroRecibo", "ComprasPedidosNumeroPresup", "ComprasPedidosNumeroAlbara",
         "ComprasPedidosNumeroFactur", "ComprasPEDIDOSNumerosudocu"},
        "ComprasPedidos",
        "ComprasPedidos2",
    });
    return e;
}

void CreaBDComprasPedidos()
{
    if (const auto r = ruta()) {
        CreaFichero(*r, EsquemaComprasPedidos());
        // Runs only with a path, after the create, and registers the same schema plus its free
        // fields.
        FijaEsquemaDeActualizacion(*r, ConLibresDeCompra(EsquemaComprasPedidos(), QStringLiteral("ComprasPedidos")));
    }
}

void AbreBDComprasPedidos()
{
    const EsquemaFichero &tablas = EsquemaComprasPedidos();
    if (const auto r = ruta())
        AbreFichero(*r, BaseComprasPedidos,
                    {{tablas[0].nombre, &RsComprasPedidosTabla}, {tablas[1].nombre, &RsComprasPedidosLineas}});
}

void CierraBDComprasPedidos()
{
    CierraFichero(BaseComprasPedidos, {&RsComprasPedidosTabla, &RsComprasPedidosLineas});
}

} // namespace torvex::data
