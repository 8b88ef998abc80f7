/*
 * Traces a document back to those it came from, as a flat list of nodes that name their parent by
 * key. Each step reads the link stored in a line, finds the header it names and returns that
 * number for the next step to start from. LeerDeDondeVengo chains the steps and then drops the
 * roots left without children; FicherosDeOrigen lists the files of the same steps, so that a
 * reservation can hold them first. Both lookups of a step use the toolbar's series, so a walk
 * stays within one series.
 */
#include "documents/carga/OrigenDocumento.h"

#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/FuentesDocumento.h"
#include "platform/dao/Recordset.h"

#include <algorithm>

namespace torvex::documents {

namespace {


// A kind's heading in the tree. Its key is also the parent key of the documents found under it,
// which take its image too.
struct Raiz {
    const char *clave, *texto;
    int imagen;
};
const Raiz kPresupuesto{"PRES", "Presupuesto", 3};
const Raiz kPedido{"PEDI", "Pedido", 2};
const Raiz kAlbaran{"ALBA", "Albaranes", 4};

// One step of the walk: the link of a line, and the document it names.
struct Paso {
    dao::RecordsetRef *lineas;
    const char *indiceLineas;
    const char *enlace;
    dao::RecordsetRef *cabecera;
    const char *indiceCabecera;
    const char *fecha;
    const Raiz *raiz;
    const char *prefijoClave; // nullptr: "Pre" and the node's text
};

const Paso kOrigenPedido{&data::LineasPedidos, "PEDIDOSLineaIndice", "PEDIDOS2DocuViene", &data::RsPresupuestoTabla,
                         "PresupuestoNumIndice", "PRECOMFecha", &kPresupuesto, nullptr};
const Paso kOrigenAlbaran{&data::LineasAlbaranes, "ALBARANESLineaIndice", "ALBARAN2DocuViene", &data::TablaPedidos,
                          "PedidosNumIndice", "PEDIDOSFecha", &kPedido, "Ped"};
const Paso kOrigenLineaFactura{&data::LineasFacturas, "FACTURASLineaIndice", "FACTURAS2DocuViene", &data::TablaAlbaranes,
                               "AlbaranesNumIndice", "ALBARANFecha", &kAlbaran, "Alb"};
const Paso kOrigenAlbaranCompras{&data::RsCOMPRASALBARANESLineas, "ComprasAlbaranesLineaIndice",
                                 "ComprasAlbaran2DocuViene", &data::RsComprasPedidosTabla, "ComprasPedidosNumIndice",
                                 "ComprasPedidosFecha", &kPedido, "Ped"};
const Paso kOrigenFacturaCompras{&data::RsComprasFacturaSLineas, "ComprasFACTURASLineaIndice",
                                 "ComprasFacturas2DocuViene", &data::RsComprasAlbaranesTabla,
                                 "ComprasAlbaranesNumIndice", "COMPRASALBARANFecha", &kAlbaran, "Alb"};

// Gathers the nodes of one walk. Roots go in before any step runs, so a parent comes before its
// children in the list.
class Arbol
{
public:
    std::vector<NodoOrigen> nodos;

    // The empty parent key is what marks a root when the childless ones are dropped.
    void raiz(const Raiz &r) { anade({QString(), QLatin1String(r.clave), QLatin1String(r.texto), r.imagen}); }

    // The link of line `linea` of document `numero`, and its document's node;
    // 0 when the line is not there.
    double sigue(const Paso &p, double numero, double linea)
    {
        // An engine error ends this step with 0; the nodes already gathered stay.
        try {
            dao::Recordset *lin = Tabla(*p.lineas);
            // A 0 from the step before stops here, so chained calls need no check between them.
            if (!lin || numero <= 0)
                return 0;
            lin->setIndex(QLatin1String(p.indiceLineas));
            lin->Seek(QStringLiteral("="), {numero, linea, SerieBarra()});
            if (lin->noMatch())
                return 0;
            const double enlace = NumeroDeCampo(lin->value(QLatin1String(p.enlace)));
            dao::Recordset *cab = Tabla(*p.cabecera);
            // The link is returned even when its header cannot be reached: no node is added, but
            // the next step can still follow that document's lines.
            if (!cab)
                return enlace;
            cab->setIndex(QLatin1String(p.indiceCabecera));
            cab->Seek(QStringLiteral("="), {enlace, SerieBarra()});
            if (cab->noMatch())
                return enlace;
            // Format 'f' with no decimals keeps long numbers whole: 1234567 would otherwise read
            // 1.23457e+06.
            const QString texto = QStringLiteral("nº ") + QString::number(enlace, 'f', 0) + QStringLiteral(" fecha: ") +
                                  cab->value(QLatin1String(p.fecha)).toString();
            // Order 12 gets the key "Ped12"; a quotation's key is built from its whole text, date
            // included.
            const QString clave = p.prefijoClave ? QLatin1String(p.prefijoClave) + QString::number(enlace, 'f', 0)
                                                 : QStringLiteral("Pre") + texto.trimmed();
            // The node hangs from its kind's root, not from the document that led to it.
            anade({QLatin1String(p.raiz->clave), clave, texto, p.raiz->imagen});
            return enlace;
        } catch (const dao::Error &) {
            return 0;
        }
    }

private:
    // A key already in the tree is left out: each document shows once.
    void anade(const NodoOrigen &n)
    {
        // Two invoice lines that came from delivery note 15 both give "Alb15", and only the first
        // is added.
        for (const NodoOrigen &o : nodos)
            if (o.clave == n.clave)
                return;
        nodos.push_back(n);
    }
};

} // namespace

namespace {

// The steps a kind's walk may take, in order.
std::vector<const Paso *> pasosDe(const QString &tipo)
{
    // Must name every step LeerDeDondeVengo takes for the kind: a step left out here would read
    // files that FicherosDeOrigen does not list.
    if (tipo == QLatin1String("PEDI"))
        return {&kOrigenPedido};
    if (tipo == QLatin1String("ALBA"))
        return {&kOrigenAlbaran, &kOrigenPedido};
    if (tipo == QLatin1String("FACT"))
        return {&kOrigenLineaFactura, &kOrigenAlbaran, &kOrigenPedido};
    if (tipo == QLatin1String("CALB"))
        return {&kOrigenAlbaranCompras};
    if (tipo == QLatin1String("CFAC"))
        return {&kOrigenFacturaCompras, &kOrigenAlbaranCompras};
    return {};
}

} // namespace

std::vector<dao::DatabaseRef> FicherosDeOrigen(const QString &tipo)
{
    std::vector<dao::DatabaseRef> bases;
    for (const Paso *p : pasosDe(tipo))
        for (dao::RecordsetRef *rs : {p->lineas, p->cabecera})
            if (const dao::Recordset *t = Tabla(*rs))
                bases.push_back(t->database());
    return bases;
}

// The document gives only its articles and stored line numbers; the links come from the files.
// With `numero` at 0 or below no step runs, and the answer is the single "NOEX" node.
std::vector<NodoOrigen> LeerDeDondeVengo(const Documento &d, const QString &tipo, double numero)
{
    Arbol a;
    const MiembroLinea articulo(&LineaRegistro::articulo);
    const bool primeraConArticulo = !TextoDe(d, 1, articulo).trimmed().isEmpty();
    if (tipo == QLatin1String("PEDI")) {
        a.raiz(kPresupuesto);
        if (numero > 0 && primeraConArticulo)
            a.sigue(kOrigenPedido, numero, 1);
    } else if (tipo == QLatin1String("ALBA")) {
        a.raiz(kPresupuesto);
        a.raiz(kPedido);
        if (numero > 0 && primeraConArticulo)
            a.sigue(kOrigenPedido, a.sigue(kOrigenAlbaran, numero, 1), 1);
    } else if (tipo == QLatin1String("FACT")) {
        a.raiz(kPresupuesto);
        a.raiz(kPedido);
        a.raiz(kAlbaran);
        // An invoice's lines may come from different delivery notes, so each row with an article
        // is followed; row 0 holds the captions.
        for (int fila = 1; numero > 0 && fila < Filas(d); ++fila) {
            if (TextoDe(d, fila, articulo).trimmed().isEmpty())
                continue;
            // The stored number of the row's line, which a load closing gaps may have moved.
            const double linea = LineaGuardada(d, fila) > 0 ? LineaGuardada(d, fila) : fila;
            const double albaran = a.sigue(kOrigenLineaFactura, numero, linea);
            a.sigue(kOrigenPedido, a.sigue(kOrigenAlbaran, albaran, 1), 1);
        }
    } else if (tipo == QLatin1String("CALB")) {
        a.raiz(kPedido);
        if (numero > 0 && primeraConArticulo)
            a.sigue(kOrigenAlbaranCompras, numero, 1);
    } else if (tipo == QLatin1String("CFAC")) {
        a.raiz(kPedido);
        a.raiz(kAlbaran);
        if (numero > 0 && primeraConArticulo)
            a.sigue(kOrigenAlbaranCompras, a.sigue(kOrigenFacturaCompras, numero, 1), 1);
    } else {
        a.raiz({"NOEX", "No Existen", 1});
    }
    // A kind with none of its documents is no origin: an empty root would read
    // as one. A document made from nothing says so.
    std::vector<NodoOrigen> nodos;
    for (const NodoOrigen &n : a.nodos)
        if (!n.padre.isEmpty() || std::any_of(a.nodos.begin(), a.nodos.end(),
                                              [&n](const NodoOrigen &h) { return h.padre == n.clave; }))
            nodos.push_back(n);
    if (nodos.empty())
        nodos.push_back({QString(), QStringLiteral("NOEX"), QStringLiteral("No Existen"), 1});
    return nodos;
}

} // namespace torvex::documents
