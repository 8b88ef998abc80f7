// Every road that moves stock, one after another on one company: after each,
// every article's Stock is the sum of its warehouse rows and its StockVenta
// that less its minimum.

#include "documents/FlujoDePrueba.h"
#include "data/companias/Bloqueos.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/flujo/BorradoDocumento.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/stock/MovimientosStock.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/EstadoTerminal.h"
#include "programs/Rezize/GeneradorRezize.h"
#include "support/StockDeArticulos.h"
#include "tools/asistentes/RegularizacionStocks.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torvex;
using namespace torvex::documents;
using test::FlujoDePrueba;

namespace {

// The documents' company with its production files, a till on series "T1"
// and a table made of four screws a unit; screws in two warehouses, drills
// in one, each article's figures agreeing with its rows.
struct Caminos : FlujoDePrueba {
    // The base constructor has already run, so its tables and articles are there before anything
    // here adds to them. Rows and figures are set together at the end because the test starts by
    // checking that they agree.
    Caminos()
    {
        // Each pair creates its database and then opens it before the next pair starts.
        for (auto [crea, abre] : std::initializer_list<std::pair<void (*)(), void (*)()>>{
                 {data::CreaBDEscandallosProduccion, data::AbreBDEscandallosProduccion},
                 {data::CreaBDProd, data::AbreBDProd},
                 {data::CreaBDBloqueos, data::AbreBDBloqueos},
             }) {
            crea();
            abre();
        }
        // The purchase writers, and the note's party as a supplier.
        InstalaCompras();
        test::fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000042"}, {"ProvNombre", "Ferretería Sol"}});
        // The terminal state is shared by the whole process, so it is reset before the till and
        // series are set and again in the destructor. Otherwise one test's till would carry over
        // into the next.
        pos::terminal() = pos::EstadoTerminal{};
        pos::terminal().CajaActiva = QStringLiteral("0001");
        pos::terminal().CanalCaja = QStringLiteral("T1");
        Articulo({{"ArtCodigo", "MESA"}, {"Descripcion", "Mesa"}, {"TipoIVA", "1"}});
        data::BaseEscandallos->Execute("INSERT INTO ESCANTABLA (ESCANCODIGO, ESCANDESCRI, ESCANCODARTI) "
                                       "VALUES ('E000000001', 'Mesa', 'MESA')");
        // One MESA takes 4 TORNILLO from warehouse 0001, the same ratio the production order below
        // spells out in its own line.
        data::BaseEscandallos->Execute("INSERT INTO ESCANLINEAS (ESCANLINEACODIGO, ESCANLINEACODART, "
                                       "ESCANLINEAUNIDAD, ESCANLINEACODALMA) VALUES ('E000000001', 'TORNILLO', 4, "
                                       "'0001')");
        // The article figures set below have to match these rows: 100 + 20 = 120 screws, and 110
        // for sale, which is 120 less a minimum of 10. Change a quantity here and the UPDATE must
        // change too.
        PonStock("TORNILLO", "0001", 100);
        PonStock("TORNILLO", "0002", 20);
        PonStock("TALADRO", "0001", 5);
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 120, StockVenta = 110 WHERE ArtCodigo = 'TORNILLO'");
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 5, StockVenta = 5 WHERE ArtCodigo = 'TALADRO'");
        // Runs last so that it fills only the articles still without a figure; in SQL a NULL
        // equals nothing, not even a sum of zero.
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 0, StockVenta = 0 WHERE Stock IS NULL");
    }
    // Runs before the base destructor, so the purchase hooks are cleared while the base is still
    // whole.
    ~Caminos()
    {
        FijaCargaCompras(nullptr);
        FijaGrabacionCompras(nullptr);
        pos::terminal() = pos::EstadoTerminal{};
    }
};

// "Stock/StockVenta" of the article.
std::string cifras(const char *articulo)
{
    // Whole numbers print without decimals, so 115 and 105 give "115/105". Returning std::string
    // makes EXPECT_EQ compare the text with the table's const char*, not the pointers.
    return QStringLiteral("%1/%2")
        .arg(FlujoDePrueba::DeArticulo(articulo, "Stock"))
        .arg(FlujoDePrueba::DeArticulo(articulo, "StockVenta"))
        .toStdString();
}

// The steps share one company and each starts from the stock the one before left, so they can't be
// reordered or run alone without working out the expected figures again.
TEST(StockDeArticulos, CadaCaminoQueMueveStockDejaElArticuloIgualASusAlmacenes)
{
    Caminos t;
    ASSERT_TRUE(test::StockCuadrado()) << "as set up";
    // Filled in by the first step and read by the one that deletes the invoice; the lambdas hold
    // it by reference.
    double factura = 0;
    data::OrdenProduccion orden;
    const struct {
        const char *camino;
        std::function<void()> paso;
        const char *articulo, *figuras; // the article the road moved: "Stock/StockVenta"
    } caminos[] = {
        {"factura sin albarán",
         [&] {
             auto f = FlujoDePrueba::Nuevo("FACT");
             // Five leave 0002, which goes from 20 to 15: 120 - 5 = 115, and 115 - 10 = 105 for
             // sale.
             FlujoDePrueba::Linea(f->d, 1, "TORNILLO", 5, "0002");
             ASSERT_TRUE(GrabarDocumento(f->d));
             factura = NumeroInicial(TextoCaja(f->d, "cText61"));
         },
         "TORNILLO", "115/105"},
        {"albarán de compra",
         [&] {
             auto c = FlujoDePrueba::Nuevo("CALB");
             FlujoDePrueba::Linea(c->d, 1, "TORNILLO", 10);
             FlujoDePrueba::Linea(c->d, 2, "LIBRO", 3, "0002");
             ASSERT_TRUE(GrabarDocumento(c->d)) << t.guion.Mensajes().join('|').toStdString();
         },
         "TORNILLO", "125/115"},
        {"ticket de caja",
         [] {
             pos::LineaTicket l;
             l.Articulo = "TALADRO";
             l.Descripcion = "Taladro 600 W";
             l.Cantidad = 2;
             l.Precio = 60.50;
             l.Iva = 21;
             l.Importe = 121.00;
             l.TipoIva = 1;
             pos::TicketPantalla ticket;
             ticket.Numero = 1;
             ticket.Lineas = {l};
             ASSERT_TRUE(pos::AlmacenTickets::GuardarTicket(ticket, 1, "0001", "0001").guardado);
         },
         "TALADRO", "3/3"},
        {"borrado de la factura",
         [&] {
             // Loaded afresh by its number. Deleting it returns the 5 screws: 125 + 5 = 130.
             auto f = FlujoDePrueba::Carga("FACT", factura);
             ASSERT_EQ(BorrarDocumento(f->d), Borrado::Hecho);
         },
         "TORNILLO", "130/120"},
        {"orden finalizada",
         [&] {
             orden.numero = "2600000001";
             // The code of the parts list, not of the article MESA.
             orden.codart = "E000000001";
             orden.unidades = 3;
             orden.fecha = QDate(2026, 6, 15);
             orden.cierre = QDate(2026, 6, 15);
             orden.estado = data::Finalizado;
             orden.almacenDestino = "0002";
             // 4 screws a unit for 3 units take 12 out of 0001: 130 - 12 = 118.
             orden.lineas = {{"TORNILLO", "0", "Tornillo", 4, 1, 4, "0001"}};
             data::GuardaOrden(orden);
         },
         "TORNILLO", "118/108"},
        {"orden borrada", [] { data::BorraOrden("2600000001"); }, "TORNILLO", "130/120"},
        {"variante generada",
         [] {
             rezize::FilaResultado fila{"0000103601", "PANTALON 36 AZUL", "36", "AZUL", ""};
             // Fills the remaining columns with "0" so the row reaches its full width after the
             // five texts.
             for (int c = rezize::ColPrimeraTarifa; c < rezize::ColumnasResultado; ++c)
                 fila << "0";
             ASSERT_TRUE(rezize::GrabaFilas({fila}, "0007", "VAQUEROS", {}).grabado);
         },
         "0000103601", "0/0"},
        {"regularización",
         [] {
             // What the year's lines give: the screws of the purchase note
             // in "0001", none left in "0002"; the drills the till sold.
             ASSERT_TRUE(tools::RegularizaStocks({}, false).grabado);
         },
         "TORNILLO", "10/0"},
    };
    for (const auto &c : caminos) {
        SCOPED_TRACE(c.camino);
        // A failed ASSERT inside a step leaves only its lambda: the checks below still run, and
        // later steps go on from whatever stock it left.
        c.paso();
        EXPECT_EQ(cifras(c.articulo), c.figuras);
        EXPECT_TRUE(test::StockCuadrado()) << c.camino;
    }
    EXPECT_EQ(cifras("MESA"), "0/0");
    // The 5 drills of the set-up came from no document, so the recount drops them and leaves only
    // the 2 sold.
    EXPECT_EQ(cifras("TALADRO"), "-2/-2");
    EXPECT_EQ(cifras("LIBRO"), "3/3");
}

} // namespace
