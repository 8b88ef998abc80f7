#include "documents/compras/PreciosCompra.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/maestros/Articulos.h"
#include "documents/grabacion/CamposGrabacion.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/core/Redondeo.h"
#include "platform/dao/Error.h"
#include "session/inicio/EstadoSesion.h"

#include <optional>

namespace torvex::documents {

namespace {

// Whether a stored delivery note of a later date (or of the same date and a
// higher number, in any series) buys the article: then the last purchase
// price is that note's, never this older one's.
bool compradoDespues(const QString &articulo, const QString &fecha, double numero, const QString &serie)
{
    dao::RecordsetRef rs = data::BaseComprasAlbaranes->OpenRecordset(
        QStringLiteral("SELECT 1 FROM COMPRASALBARANESLineas l JOIN ComprasAlbaranesTabla c ON c.COMPRASALBARANNumero = "
                       "l.COMPRASALBARAN2Numero AND c.COMPRASALBARANCanal = l.COMPRASALBARAN2Canal WHERE "
                       "l.COMPRASALBARAN2CodArticulo = ? AND NOT (c.COMPRASALBARANNumero = ? AND c.COMPRASALBARANCanal = ?) "
                       "AND (DATEVALUE(c.COMPRASALBARANFecha) > DATEVALUE(?) OR (DATEVALUE(c.COMPRASALBARANFecha) = "
                       "DATEVALUE(?) AND c.COMPRASALBARANNumero > ?)) LIMIT 1"),
        dao::RecordsetType::Snapshot, {articulo, numero, serie, fecha, fecha, numero});
    const bool hay = !rs->eof();
    rs->Close();
    return hay;
}

} // namespace

int ModoActualizacionPrecios()
{
    return int(NumeroInicial(session::estado().ActualizaPreciosVenta));
}

void ActualizaPreciosArticulos(const RegistroDocumento &r, int fila, double numero)
{
    const int modo = ModoActualizacionPrecios();
    const LineaRegistro &l = r.lineas[size_t(fila - 1)];
    const QString articulo = l.articulo.trimmed();
    // No price of its own: never the price of another row.
    const std::optional<double> precio =
        SinNumero(l, &LineaRegistro::precio) ? std::nullopt : std::optional<double>(l.precio);
    if (articulo.isEmpty() || !precio)
        return;
    if (!data::EstaAbierto(data::RsArticulosTabla))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("ArticulosTabla"));
    if (modo != 1 && modo != 3)
        return;
    if (!data::BuscaFila(data::RsArticulosTabla, QStringLiteral("ArtCodigoIndice"), {articulo}))
        return;
    // A return to the supplier is no purchase, and a purchase older than the
    // one that set the last price sets no price from it.
    const bool ultima = l.cantidad >= 0 &&
                        !compradoDespues(articulo, r.cabecera.fecha.trimmed(), numero, SerieDocumento(r.cabecera));
    const std::optional<double> coste =
        modo == 1 ? (ultima ? precio : std::nullopt) : EstadoCosteArticulo(articulo).medio;
    if (!coste)
        return;
    dao::Recordset &art = *data::RsArticulosTabla.get();
    bool cambia = false;
    // A tariff follows the cost only through its margin: one without a
    // margin keeps the price the user typed, never the bare cost.
    for (int k = 1; k <= 6; ++k) {
        const double margen = NumeroDeCampo(art.value(QStringLiteral("TarifaPrecioVenta%1").arg(k)));
        if (margen == 0)
            continue;
        if (!cambia)
            art.Edit();
        cambia = true;
        AsignaCampo(art, QStringLiteral("TarifaPrecioVenta%1").arg(k + 6), margen * *coste / 100 + *coste);
    }
    if (cambia)
        art.Update();
}

bool ProveedorActualizaTarifas(const CabeceraRegistro &h)
{
    return data::BuscaFila(data::RsProveedoresTabla, QStringLiteral("ProvCodigoIndice"), {h.tercero.trimmed()}) &&
           NumeroInicial(data::RsProveedoresTabla->value(QStringLiteral("ProvTarifasCompras")).toString()) == 1;
}

void ActualizaPrecioProveedor(const RegistroDocumento &r, int fila)
{
    if (!ProveedorActualizaTarifas(r.cabecera))
        return;
    const LineaRegistro &l = r.lineas[size_t(fila - 1)];
    const QString proveedor = r.cabecera.tercero.trimmed();
    const QString articulo = l.articulo.trimmed();
    // Both are the row's key: one cut short would name another row.
    if (articulo.isEmpty() || proveedor.size() > 10 || articulo.size() > 10)
        return;
    if (!data::EstaAbierto(data::Rsprovarticli))
        throw dao::Error(dao::err::ObjectClosed, QStringLiteral("Provarticli"));
    dao::Recordset &rs = *data::Rsprovarticli.get();
    const bool nueva = !data::BuscaFila(data::Rsprovarticli, QStringLiteral("provartiindice"), {proveedor, articulo});
    if (nueva)
        rs.AddNew();
    else
        rs.Edit();
    AsignaCampo(rs, QStringLiteral("provarticodigo"), proveedor);
    AsignaCampo(rs, QStringLiteral("provartilinea"), articulo);
    if (nueva)
        AsignaCampo(rs, QStringLiteral("provartidescri"), l.descripcion.trimmed().left(35));
    if (!SinNumero(l, &LineaRegistro::precio))
        AsignaCampo(rs, QStringLiteral("provartiprecio"), l.precio);
    rs.Update();
}

} // namespace torvex::documents
