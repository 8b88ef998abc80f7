// The tree of the documents a document was made from.

#include "documents/TiendaDePrueba.h"
#include "data/compras/ComprasFacturas.h"
#include "data/compras/ComprasPedidos.h"
#include "documents/carga/OrigenDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;
using C = ColumnasLinea;

namespace {

// Stored documents linked by their lines' origin: a header (number, date)
// and lines (number, line, article, origin) of each table.
void cabecera(dao::RecordsetRef &rs, const QString &p, double numero, const char *fecha)
{
    // The prefix is joined to each field name, so one helper fills the header table of several
    // kinds, sales or purchases. The recordset must already be open, and the series is fixed at
    // "00".
    fila(rs, {{p + "Numero", numero}, {p + "Canal", "00"}, {p + "Fecha", fecha}});
}

// Three numbers in a row are easily swapped: the document, the line within it, and the document
// that line came from. Just the number of the origin is stored here, not its kind.
void linea(dao::RecordsetRef &rs, const QString &p, double numero, double n, double viene)
{
    fila(rs, {{p + "Numero", numero}, {p + "Linea", n}, {p + "Canal", "00"}, {p + "CodArticulo", "TORNILLO"},
              {p + "DocuViene", viene}});
}

// Flattens each node to "parent > key | text | image" so that a whole tree compares as one list,
// order included. A root has no parent and starts at its key.
QStringList arbol(const std::vector<NodoOrigen> &nodos)
{
    QStringList l;
    for (const NodoOrigen &n : nodos)
        l << (n.padre.isEmpty() ? QString() : n.padre + " > ") + n.clave + " | " + n.texto + " | " +
                 QString::number(n.imagen);
    return l;
}

} // namespace

TEST(OrigenDocumento, UnaFacturaLlegaHastaLosPresupuestosDeSusLineas)
{
    TiendaDePrueba tienda;
    // The chains built here are: invoice 30 to delivery notes 7 and 8, note 7 to order 12, note 8
    // to order 13, and both orders to quotation 5. The two branches meet again at the quotation,
    // which tests that a document is listed once.
    cabecera(data::RsPresupuestoTabla, "PRECOM", 5, "01/05/2026");
    for (double pedido : {12.0, 13.0}) {
        cabecera(data::TablaPedidos, "PEDIDOS", pedido, "03/05/2026");
        linea(data::LineasPedidos, "PEDIDOS2", pedido, 1, 5);
    }
    cabecera(data::TablaAlbaranes, "ALBARAN", 7, "04/05/2026");
    linea(data::LineasAlbaranes, "ALBARAN2", 7, 1, 12);
    linea(data::LineasAlbaranes, "ALBARAN2", 8, 1, 13); // a delivery note whose header is gone
    for (const auto &[n, albaran] : {std::pair{1.0, 7.0}, std::pair{2.0, 7.0}, std::pair{5.0, 8.0}})
        linea(data::LineasFacturas, "FACTURAS2", 30, n, albaran);
    // The invoice shown: its third row holds the line stored as 5.
    tienda.d.TipoDocumento = "FACT";
    for (int f = 1; f <= 3; ++f) {
        FijaTextoCelda(tienda.d, f, C::Articulo, "TORNILLO");
        tienda.m.FijaLineaGuardada(f, f == 3 ? 5 : f);
    }

    // The roots come first, then each line's chain from the nearest document back: note 7, order
    // 12, quotation 5. The third row adds just order 13, since note 8 has no header to show and
    // quotation 5 is already listed. A quotation's key contains its date, whereas orders and notes
    // are keyed by number alone.
    EXPECT_EQ(arbol(LeerDeDondeVengo(tienda.d, "FACT", 30)),
              (QStringList{"PRES | Presupuesto | 3", "PEDI | Pedido | 2", "ALBA | Albaranes | 4",
                           "ALBA > Alb7 | nº 7 fecha: 04/05/2026 | 4", "PEDI > Ped12 | nº 12 fecha: 03/05/2026 | 2",
                           "PRES > Prenº 5 fecha: 01/05/2026 | nº 5 fecha: 01/05/2026 | 3",
                           "PEDI > Ped13 | nº 13 fecha: 03/05/2026 | 2"}))
        << "each document once; a missing header leaves its node out, not its chain";
    EXPECT_EQ(arbol(LeerDeDondeVengo(tienda.d, "FACT", 40000)), QStringList{"NOEX | No Existen | 1"})
        << "any number is followed; this one has no lines, so no origin";
}

TEST(OrigenDocumento, RaicesPorTipoYCadenasDeUnaLinea)
{
    TiendaDePrueba tienda;
    // The purchase tables have to be created and opened before rows can be added through their
    // recordsets below.
    data::CreaBDComprasFacturas();
    data::AbreBDComprasFacturas();
    data::CreaBDComprasPedidos();
    data::AbreBDComprasPedidos();
    cabecera(data::RsPresupuestoTabla, "PRECOM", 5, "01/05/2026");
    cabecera(data::TablaPedidos, "PEDIDOS", 12, "03/05/2026");
    linea(data::LineasPedidos, "PEDIDOS2", 12, 1, 5);
    // Note 7 gets a line but no header, as does purchase invoice 9 below. The starting document is
    // not a node of its own tree, so its chain needs just the lines.
    linea(data::LineasAlbaranes, "ALBARAN2", 7, 1, 12);
    cabecera(data::RsComprasPedidosTabla, "ComprasPedidos", 3, "02/02/2026");
    cabecera(data::RsComprasAlbaranesTabla, "COMPRASALBARAN", 4, "03/02/2026");
    linea(data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN2", 4, 1, 3);
    linea(data::RsComprasFacturaSLineas, "ComprasFacturaS2", 9, 1, 4);

    // Sales chains run from note 7 to order 12 to quotation 5, and purchase chains from invoice 9
    // to note 4 to order 3. Note 7 appears twice: with a blank article in the grid row it yields
    // no origin, although its line is stored.
    const struct {
        const char *tipo;
        double numero;
        bool conArticulo;
        QStringList claves;
    } casos[] = {
        {"PEDI", 12, true, {"PRES", "Prenº 5 fecha: 01/05/2026"}},
        {"ALBA", 7, true, {"PRES", "PEDI", "Ped12", "Prenº 5 fecha: 01/05/2026"}},
        {"ALBA", 7, false, {"NOEX"}},
        {"ALBA", 0, true, {"NOEX"}},
        {"CALB", 4, true, {"PEDI", "Ped3"}},
        {"CFAC", 9, true, {"PEDI", "ALBA", "Alb4", "Ped3"}},
        {"PRES", 5, true, {"NOEX"}},
        {"DEVO", 1, true, {"NOEX"}},
        {"PROF", 1, true, {"NOEX"}},
        {"CPED", 3, true, {"NOEX"}},
        {"CDEV", 1, true, {"NOEX"}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + std::to_string(k.numero));
        // Written in every case because all share one grid: the blank of the third case would
        // otherwise carry over to the later ones.
        FijaTextoCelda(tienda.d, 1, C::Articulo, k.conArticulo ? "TORNILLO" : "");
        QStringList claves;
        for (const NodoOrigen &n : LeerDeDondeVengo(tienda.d, k.tipo, k.numero))
            claves << n.clave;
        EXPECT_EQ(claves, k.claves);
    }
}
