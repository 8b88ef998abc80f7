// Purchases made by one road and touched in the document window of their
// kind: a delivery note once invoiced is locked and kept, the invoice's
// lines of the note keep what the note brought in, no purchase goes into
// the returns' series, and both regularisations give the stock the
// purchases moved; the last purchase price is the latest purchase's.
#include "EmpresaRecorridos.h"

#include "data/compras/ComprasPedidos.h"

#include <QAction>
#include <QMenu>

using namespace torvex;
using namespace torvex::test;

namespace {

double ultimaCompra(const char *tipo)
{
    static const std::map<QString, std::pair<dao::DatabaseRef *, const char *>> tablas{
        {"CPED", {&data::BaseComprasPedidos, "SELECT MAX(ComprasPedidosNumero) FROM ComprasPedidosTabla"}},
        {"CALB", {&data::BaseComprasAlbaranes, "SELECT MAX(COMPRASALBARANNumero) FROM ComprasAlbaranesTabla"}},
        {"CFAC", {&data::BaseComprasFacturas, "SELECT MAX(ComprasFacturaNumero) FROM ComprasFacturaTabla"}},
    };
    const auto &[base, sql] = tablas.at(QLatin1String(tipo));
    return ValorDe(*base, QLatin1String(sql), {}, 0.0).toDouble();
}

// A purchase of the supplier typed in the window of its kind, each line an
// article, its units and its price; its number once saved, 0 when refused.
double compra(const char *tipo, std::initializer_list<std::tuple<const char *, const char *, const char *>> lineas,
              const char *fecha = nullptr)
{
    VentanaDeRecorrido w(tipo);
    if (fecha) {
        w.cMaskedEdit1->setText(QLatin1String(fecha));
        w.cText72->setFocus();
    }
    w.escribeCodigo("7");
    int f = 0;
    for (const auto &[articulo, cantidad, precio] : lineas) {
        ++f;
        escribeCelda(w, f, C::Articulo, QLatin1String(articulo));
        escribeCelda(w, f, C::Cantidad, QLatin1String(cantidad));
        escribeCelda(w, f, C::Precio, QLatin1String(precio));
    }
    return w.Graba() ? documents::NumeroMostrado(w.Doc()) : 0;
}

// The stored purchase turned into the next kind from "&Procesar".
void procesa(EmpresaRecorridos &e, const char *tipo, double numero, const char *herramienta)
{
    VentanaDeRecorrido w(tipo);
    w.Abre(numero);
    w.Command10->click();
    w.ActiveBar21->Bands("POPUPPROCES")->menu()->hide();
    e.guion.Responde(ui::vbOK);
    w.ActiveBar21->Tools(herramienta)->action()->trigger();
    EXPECT_TRUE(e.guion.Ultima().texto.startsWith("Se ha generado")) << e.Mensajes().toStdString();
}

} // namespace

TEST(ComprasRecorridas, UnAlbaranFacturadoSeQuedaComoLoFacturaronYCadaRegularizacionDaSuStock)
{
    EmpresaRecorridos e;
    const double albaran = compra("CALB", {{"ART1", "10", "6"}});
    ASSERT_GT(albaran, 0) << e.Mensajes().toStdString();
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 10);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    procesa(e, "CALB", albaran, "Tool3");
    const double factura = ultimaCompra("CFAC");
    ASSERT_GT(factura, 0);
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 10);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    // The invoiced note shows its lines carried, as a sales note does: the
    // grid takes no change, its save changes nothing, and it is not deleted.
    {
        VentanaDeRecorrido w("CALB");
        w.Abre(albaran);
        EXPECT_TRUE(w.LineaEnRojo(1));
        escribeCelda(w, 1, C::Cantidad, "7");
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Cantidad), "10");
        EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
        e.guion.Responde(ui::vbYes).Responde(ui::vbOK);
        w.Command3->click();
        EXPECT_EQ(e.guion.Ultima().texto, "Este albarán ha sido procesado y no se puede eliminar");
    }
    EXPECT_EQ(ValorDe(data::BaseComprasAlbaranes, "SELECT COUNT(*) FROM COMPRASALBARANESLineas", {}, 0).toInt(), 1);
    EXPECT_EQ(ValorDe(data::BaseComprasAlbaranes, "SELECT COMPRASALBARAN2Cantidad FROM COMPRASALBARANESLineas").toDouble(),
              10);
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 10);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

    // The invoice's line of the note keeps its units; a line typed on the
    // invoice brings its own in, and goes out again when taken out.
    const struct {
        const char *paso;
        std::function<void(VentanaDeRecorrido &)> cambio;
        const char *rechazo;
        double art1, art2;
    } pasos[] = {
        {"la línea del albarán a 7", [](VentanaDeRecorrido &w) { escribeCelda(w, 1, C::Cantidad, "7"); },
         "La línea 1 viene del albarán número 1, que ya metió en el almacén sus unidades", 10, 0},
        {"la línea del albarán quitada", [](VentanaDeRecorrido &w) { w.EliminaLinea(1); },
         "La línea 1 viene del documento número 1 y no se puede quitar", 10, 0},
        {"una línea tecleada",
         [](VentanaDeRecorrido &w) {
             escribeCelda(w, 2, C::Articulo, "ART2");
             escribeCelda(w, 2, C::Cantidad, "3");
             escribeCelda(w, 2, C::Precio, "4");
         },
         nullptr, 10, 3},
        {"sin cambios", [](VentanaDeRecorrido &) {}, nullptr, 10, 3},
        {"la tecleada quitada", [](VentanaDeRecorrido &w) { w.EliminaLinea(2); }, nullptr, 10, 0},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        e.guion.Limpia();
        VentanaDeRecorrido w("CFAC");
        w.Abre(factura);
        p.cambio(w);
        if (p.rechazo) {
            e.guion.Responde(ui::vbOK);
            EXPECT_FALSE(w.Graba());
            EXPECT_TRUE(e.guion.Ultima().texto.contains(QString::fromUtf8(p.rechazo))) << e.Mensajes().toStdString();
        } else {
            EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
        }
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), p.art1);
        EXPECT_EQ(EmpresaRecorridos::Stock("ART2"), p.art2);
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
    }

    // A purchase invoice in the returns' series, which the window reaches
    // with the series chosen in the main toolbar, is refused.
    {
        e.guion.Limpia();
        VentanaDeRecorrido w("CFAC", "AB");
        ASSERT_EQ(w.cText74->text(), "AB");
        w.escribeCodigo("7");
        escribeCelda(w, 1, C::Articulo, "ART3");
        escribeCelda(w, 1, C::Cantidad, "3");
        escribeCelda(w, 1, C::Precio, "5");
        e.guion.Responde(ui::vbOK);
        EXPECT_FALSE(w.Graba());
        EXPECT_EQ(e.guion.Ultima().texto, "Las facturas de compras no se graban en la serie AB, la de los abonos: elija "
                                          "otra serie en la barra principal.");
    }
    EXPECT_EQ(EmpresaRecorridos::Stock("ART3"), 0);
    EXPECT_EQ(ValorDe(data::BaseComprasFacturas, "SELECT COUNT(*) FROM ComprasFacturaTabla", {}, 0).toInt(), 1);

    // The invoice deleted, the note is offered again and deleted in turn.
    {
        VentanaDeRecorrido w("CFAC");
        w.Abre(factura);
        w.Borra(e.guion);
    }
    EXPECT_TRUE(ValorDe(data::BaseComprasAlbaranes, "SELECT COMPRASALBARANNumeroFactur FROM ComprasAlbaranesTabla").isNull());
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 10);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
    {
        VentanaDeRecorrido w("CALB");
        w.Abre(albaran);
        EXPECT_FALSE(w.LineaEnRojo(1));
        w.Borra(e.guion);
    }
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 0);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
    EXPECT_TRUE(e.guion.Errores().isEmpty()) << e.Mensajes().toStdString();
}

// A purchase order received in its delivery note: the note's lines are the
// order's, and one taken out of the note would never be awaited again; the
// units received may differ from those ordered.
TEST(ComprasRecorridas, LaLineaDeUnPedidoRecibidoNoSeQuitaDeSuAlbaran)
{
    EmpresaRecorridos e;
    const double pedido = compra("CPED", {{"ART1", "10", "6"}, {"ART2", "5", "4"}});
    ASSERT_GT(pedido, 0) << e.Mensajes().toStdString();
    procesa(e, "CPED", pedido, "Tool2");
    const double albaran = ultimaCompra("CALB");
    ASSERT_GT(albaran, 0);
    EXPECT_EQ(EmpresaRecorridos::Stock("ART2"), 5);
    {
        VentanaDeRecorrido w("CALB");
        w.Abre(albaran);
        w.EliminaLinea(2);
        e.guion.Responde(ui::vbOK);
        EXPECT_FALSE(w.Graba());
        EXPECT_TRUE(e.guion.Ultima().texto.contains("La línea 2 viene del documento número 1 y no se puede quitar"))
            << e.Mensajes().toStdString();
    }
    EXPECT_EQ(EmpresaRecorridos::Stock("ART2"), 5);
    {
        VentanaDeRecorrido w("CALB");
        w.Abre(albaran);
        escribeCelda(w, 1, C::Cantidad, "8");
        EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
    }
    EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), 8);
    EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
}

// The last purchase price follows the latest delivery note by date: an
// older note saved again, or invoiced (which saves it first), leaves it.
TEST(ComprasRecorridas, ElUltimoPrecioDeCompraEsElDeLaCompraMasReciente)
{
    EmpresaRecorridos e;
    // The company keeps average costs (and so the last purchase price).
    session::estado().ActualizaPreciosVenta = QStringLiteral("04");
    const auto ultimo = [] {
        return ValorDe(data::BaseArticulos, "SELECT UltCompra FROM ArticulosTabla WHERE ArtCodigo = 'ART1'").toString();
    };
    const double primera = compra("CALB", {{"ART1", "10", "6"}}, "10/06/2026");
    ASSERT_GT(primera, 0) << e.Mensajes().toStdString();
    EXPECT_EQ(ultimo(), "6");
    ASSERT_GT(compra("CALB", {{"ART1", "10", "7"}}, "12/06/2026"), 0);
    EXPECT_EQ(ultimo(), "7");
    // Older than the last one, new or saved again.
    const double tercera = compra("CALB", {{"ART1", "10", "5"}}, "11/06/2026");
    ASSERT_GT(tercera, 0);
    EXPECT_EQ(ultimo(), "7");
    {
        VentanaDeRecorrido w("CALB");
        w.Abre(tercera);
        escribeCelda(w, 1, C::Precio, "5,5");
        EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
    }
    EXPECT_EQ(ultimo(), "7");
    procesa(e, "CALB", primera, "Tool3");
    EXPECT_EQ(ultimo(), "7") << "invoicing the first note saves it again, and it is older";
    // The average cost counts every note: 60 + 70 + 55 over 30 units.
    EXPECT_DOUBLE_EQ(ValorDe(data::BaseArticulos, "SELECT MedioCoste FROM ArticulosTabla WHERE ArtCodigo = 'ART1'").toDouble(),
                     6.17);
}
