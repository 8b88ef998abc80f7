#include "documents/compras/EscrituraCompras.h"

#include "data/companias/Proveedores.h"
#include "data/companias/Stocks.h"
#include "data/empresa/Contadores.h"
#include "data/maestros/Articulos.h"
#include "documents/compras/PreciosCompra.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/CosteArticulo.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"

#include <set>

namespace torvex::documents {

namespace {

// The number of a new document: the one a conversion reserved, or the next
// of the kind's counter past the numbers the series holds.
double numeroNuevo(const RegistroDocumento &r, const ClaseCompras &k, dao::Recordset &cab, const QString &serie)
{
    if (const double reservado = sesion().NumeroPreasignado; reservado != 0) {
        if (CabeceraGuardada(cab, k, reservado, serie))
            throw dao::Error(dao::err::DuplicateKey, k.tablaCabecera);
        return reservado;
    }
    const std::optional<double> numero = NumeroLibre(&cab, k, data::CampoContador(k.tipo), serie);
    // A document is never stored under a number that was not drawn.
    if (!numero)
        throw dao::Error(dao::err::NoCurrentRecord, QStringLiteral("ContadorTabla ") + serie);
    if (NumeroMovido(NumeroInicial(r.cabecera.numeroMostrado), *numero))
        AvisoNumeroTomado(k.tipo, *numero);
    return *numero;
}

std::set<QString> articulosGuardados(const ClaseCompras &k, double numero, const QString &serie)
{
    std::set<QString> articulos;
    dao::RecordsetRef rs = (*k.base)->OpenRecordset(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(k.L("CodArticulo"), k.tablaLineas, k.L("Numero"), k.L("Canal")),
        dao::RecordsetType::Snapshot, {numero, serie});
    for (; !rs->eof(); rs->MoveNext())
        if (const QString a = rs->value(0).toString().trimmed(); !a.isEmpty())
            articulos.insert(a);
    rs->Close();
    return articulos;
}

double guarda(Documento &d, RegistroDocumento &r, const QString &tipo)
{
    const ClaseCompras *k = ClaseComprasDe(tipo);
    if (!k)
        throw dao::Error(dao::err::InvalidOperation, tipo);
    dao::Recordset *cab = Tabla(*k->cabecera);
    if (!cab)
        throw dao::Error(dao::err::ObjectClosed, k->tablaCabecera);

    Escritura e;
    e.serie = SerieDocumento(r.cabecera);
    if (d.DocumentoCargado == 0) {
        e.numero = numeroNuevo(r, *k, *cab, e.serie);
    } else {
        e.numero = NumeroInicial(r.cabecera.numeroMostrado);
        // A stored document that another workstation removed is stored again.
        e.nuevo = !CabeceraGuardada(*cab, *k, e.numero, e.serie);
    }
    // Once the line is stored, so that its own units and amount count.
    if (k->Es(kCAlb))
        e.trasLinea = [&r, &e](Documento &, int fila) { ActualizaPreciosArticulos(r, fila, e.numero); };
    else if (k->Es(kCFac))
        e.trasLinea = [&r](Documento &, int fila) { ActualizaPrecioProveedor(r, fila); };
    // What its stored lines bought and what its rows buy now: the costs of
    // both follow the save (a row given another article buys the first no more).
    std::set<QString> compradas;
    if (!k->Es(kCPed)) {
        if (!e.nuevo)
            compradas = articulosGuardados(*k, e.numero, e.serie);
        for (const LineaRegistro &l : r.lineas)
            if (!l.articulo.trimmed().isEmpty())
                compradas.insert(l.articulo.trimmed());
    }
    EscribeDocumento(d, *k, *cab, e, r);
    for (const QString &articulo : compradas)
        GuardaCostesArticulo(articulo);
    return e.numero;
}

} // namespace

double GuardaPedidosCompras(Documento &d, RegistroDocumento &r) { return guarda(d, r, QStringLiteral("CPED")); }
double GuardaAlbaranesCompras(Documento &d, RegistroDocumento &r) { return guarda(d, r, QStringLiteral("CALB")); }
double GuardaFacturasCompras(Documento &d, RegistroDocumento &r) { return guarda(d, r, QStringLiteral("CFAC")); }

std::vector<dao::DatabaseRef> BasesCompras(const Documento &d)
{
    std::vector<dao::DatabaseRef> bases;
    const ClaseCompras *k = ClaseComprasDe(d.TipoDocumento);
    if (!k)
        return bases;
    bases.push_back(*k->base);
    // Every purchase brings its articles' costs up to date: their cards, and
    // the costs the later years carry in, beside their stock.
    if (k->tipo == QLatin1String("CALB") || k->tipo == QLatin1String("CFAC")) {
        bases.push_back(data::BaseArticulos);
        bases.push_back(data::BaseStocks);
    }
    if (k->tipo == QLatin1String("CFAC") && ProveedorActualizaTarifas(LeeCabecera(d)))
        bases.push_back(data::BaseProveedores);
    return bases;
}

} // namespace torvex::documents
