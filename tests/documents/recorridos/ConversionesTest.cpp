// Documents made by converting another, then changed and deleted in the
// window of their kind: a line taken out frees the line it came from, a
// deletion frees the rest, and a line whose delivery note moved its units
// keeps its article, warehouse and units.
#include "EmpresaRecorridos.h"

#include "data/companias/ControlStock.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Pedidos.h"
#include "documents/ciclo/CicloVentas.h"
#include "documents/flujo/BorradoDocumento.h"

#include <QAction>
#include <QMenu>

using namespace torvex;
using namespace torvex::test;

namespace {

// The highest number stored of the kind.
double ultimo(const char *tipo)
{
    const TablasVentas &t = TablasDe(QLatin1String(tipo));
    return ValorDe(*t.base, QStringLiteral("SELECT MAX(%1Numero) FROM %2").arg(t.prefijo, t.cabecera), {}, 0.0).toDouble();
}

// Where each line of a stored document went: its DocuVa by line number.
std::vector<double> destinos(const char *tipo, double numero)
{
    const TablasVentas &t = TablasDe(QLatin1String(tipo));
    std::vector<double> v;
    for (const QVariantList &f :
         filasDe(*t.base, QStringLiteral("SELECT %1DocuVa FROM %2 WHERE %1Numero = ? ORDER BY %1Linea")
                              .arg(t.prefijoLineas, t.lineas),
                 {numero}))
        v.push_back(f[0].toDouble());
    return v;
}

double reservado(const char *articulo)
{
    return ValorDe(data::BaseStocks, "SELECT SUM(CSTOCKRESERVADO) FROM CSTOCK WHERE CSTOCKARTICULO = ?", {articulo}, 0.0)
        .toDouble();
}

// A document of the kind typed for the customer: 10 of ART1 and 5 of ART2.
double tecleaYGraba(EmpresaRecorridos &e, const char *tipo)
{
    VentanaDeRecorrido w(tipo);
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "ART1");
    escribeCelda(w, 1, C::Cantidad, "10");
    escribeCelda(w, 2, C::Articulo, "ART2");
    escribeCelda(w, 2, C::Cantidad, "5");
    EXPECT_TRUE(w.Graba()) << e.Mensajes().toStdString();
    return w.Doc().DocumentoCargado == 1 ? documents::NumeroMostrado(w.Doc()) : 0;
}

// The stored document converted from its window's "&Procesar" menu.
void convierte(const char *tipo, double numero, const char *herramienta)
{
    VentanaDeRecorrido w(tipo);
    w.Abre(numero);
    w.Command10->click();
    w.ActiveBar21->Bands("POPUPPROCES")->menu()->hide();
    ASSERT_TRUE(w.ActiveBar21->Tools(herramienta)->Enabled());
    w.ActiveBar21->Tools(herramienta)->action()->trigger();
}

} // namespace

// Each conversion of the sales cycle: the new document's second line taken
// out in its window gives the source's line back to the cycle (an order's
// reserving its units again); the new document deleted gives back the
// rest. What the new document moved goes back with it; what its delivery
// note moved stays with the note.
TEST(Conversiones, UnaLineaQuitadaLiberaLaSuyaYElDocumentoBorradoLasDemas)
{
    EmpresaRecorridos e;
    const struct {
        const char *origen, *destino, *herramienta;
    } casos[] = {
        {"PRES", "PEDI", "Tool1"}, {"PRES", "ALBA", "Tool2"}, {"PRES", "FACT", "Tool3"},
        {"PEDI", "ALBA", "Tool2"}, {"PEDI", "FACT", "Tool3"}, {"ALBA", "FACT", "Tool3"},
    };
    // What the arithmetic says of the stock: the delivery notes that stay.
    std::map<QString, double> stock{{"ART1", 0}, {"ART2", 0}};
    const auto stockEs = [&] {
        for (const auto &[a, n] : stock)
            EXPECT_EQ(EmpresaRecorridos::Stock(a.toLatin1()), n) << a.toStdString();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.origen) + " -> " + c.destino);
        e.guion.Limpia();
        const double origen = tecleaYGraba(e, c.origen);
        ASSERT_GT(origen, 0);
        const bool albaran = QLatin1String(c.origen) == QLatin1String("ALBA");
        const bool pedido = QLatin1String(c.origen) == QLatin1String("PEDI");
        if (albaran) {
            stock["ART1"] -= 10;
            stock["ART2"] -= 5;
        }
        // The new document takes the units out itself unless its note did.
        const bool mueve = !albaran && QLatin1String(c.destino) != QLatin1String("PEDI");

        // An order or a note made says so, with its number.
        if (QLatin1String(c.destino) != QLatin1String("FACT"))
            e.guion.Responde(ui::vbOK);
        convierte(c.origen, origen, c.herramienta);
        const double nuevo = ultimo(c.destino);
        if (QLatin1String(c.destino) != QLatin1String("FACT")) {
            EXPECT_EQ(e.guion.Ultima().texto,
                      QStringLiteral("Se ha generado %1 número %2 de la serie 00.")
                          .arg(QLatin1String(c.destino) == QLatin1String("PEDI") ? QStringLiteral("el pedido")
                                                                                 : QStringLiteral("el albarán"))
                          .arg(qint64(nuevo)));
        }
        ASSERT_GT(nuevo, 0) << e.Mensajes().toStdString();
        EXPECT_EQ(destinos(c.origen, origen), (std::vector<double>{nuevo, nuevo}));
        if (mueve) {
            stock["ART1"] -= 10;
            stock["ART2"] -= 5;
        }
        stockEs();
        if (pedido) {
            EXPECT_EQ(reservado("ART2"), 0);
        }
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        {
            VentanaDeRecorrido w(c.destino);
            w.Abre(nuevo);
            ASSERT_EQ(w.CUERPOFA->TextMatrix(2, C::Articulo), "ART2");
            w.EliminaLinea(2);
            ASSERT_EQ(w.CUERPOFA->TextMatrix(2, C::Articulo), "");
            ASSERT_TRUE(w.Graba()) << e.Mensajes().toStdString();
        }
        EXPECT_EQ(destinos(c.origen, origen), (std::vector<double>{nuevo, 0})) << "the taken-out line is pending";
        if (mueve)
            stock["ART2"] += 5;
        stockEs();
        if (pedido) {
            EXPECT_EQ(reservado("ART2"), 5) << "the order's line reserves its units again";
        }
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        {
            VentanaDeRecorrido w(c.destino);
            w.Abre(nuevo);
            w.Borra(e.guion);
        }
        EXPECT_EQ(ultimo(c.destino) == nuevo, false) << e.Mensajes().toStdString();
        EXPECT_EQ(destinos(c.origen, origen), (std::vector<double>{0, 0}));
        if (mueve)
            stock["ART1"] += 10;
        stockEs();
        if (pedido) {
            EXPECT_EQ(reservado("ART1"), 10);
            EXPECT_EQ(reservado("ART2"), 5);
        }
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        // The source goes too, for the next case to start clean.
        {
            VentanaDeRecorrido w(c.origen);
            w.Abre(origen);
            w.Borra(e.guion);
        }
        if (albaran) {
            stock["ART1"] += 10;
            stock["ART2"] += 5;
        }
        stockEs();
        EXPECT_EQ(reservado("ART1"), 0);
        EXPECT_EQ(reservado("ART2"), 0);
        EXPECT_TRUE(e.guion.Errores().isEmpty()) << e.Mensajes().toStdString();
    }
}

// An invoice made from a delivery note, by the window's conversion and by
// the invoicing run alike: its line of the note is the note's, and a save
// that changes its article or its units is refused with a message, the
// stock and the note as they were. Deleting it leaves the note pending,
// with its units out, once.
TEST(Conversiones, LaLineaDeUnAlbaranNoCambiaEnSuFactura)
{
    EmpresaRecorridos e;
    const struct {
        const char *camino, *celda, *texto;
    } casos[] = {
        {"ventana", "articulo", "ART3"},
        {"ventana", "cantidad", "7"},
        {"facturación", "articulo", "ART3"},
        {"facturación", "cantidad", "7"},
    };
    double salida = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.camino) + " " + c.celda);
        e.guion.Limpia();
        const double albaran = tecleaYGraba(e, "ALBA");
        ASSERT_GT(albaran, 0);
        salida += 10;
        if (QLatin1String(c.camino) == QLatin1String("ventana")) {
            convierte("ALBA", albaran, "Tool3");
        } else {
            documents::SeleccionCiclo s{"ALBA", "00", {{albaran, "Ferretería Sol", {1, 2}}}};
            const documents::ResultadoCiclo r = documents::FacturarAlbaranes(s);
            ASSERT_EQ(r.numeros.size(), 1u) << r.error.toStdString();
        }
        const double factura = ultimo("FACT");
        ASSERT_EQ(destinos("ALBA", albaran), (std::vector<double>{factura, factura})) << e.Mensajes().toStdString();
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -salida);
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        {
            VentanaDeRecorrido w("FACT");
            w.Abre(factura);
            escribeCelda(w, 1, QLatin1String(c.celda) == QLatin1String("articulo") ? C::Articulo : C::Cantidad,
                         QString::fromLatin1(c.texto));
            e.guion.Responde(ui::vbOK);
            EXPECT_FALSE(w.Graba());
            EXPECT_EQ(e.guion.Ultima().texto,
                      "No se ha podido grabar el documento. No se ha guardado ninguno de sus datos.\nLa línea 1 viene "
                      "del albarán número " +
                          QString::number(qint64(albaran)) +
                          ", que ya sacó del almacén sus unidades: no se puede cambiar su artículo, su almacén ni su "
                          "cantidad. Para cambiarla, quite la línea y cambie el albarán.");
        }
        EXPECT_EQ(ValorDe(data::BaseFacturas,
                          "SELECT FACTURAS2CodArticulo || ' ' || CAST(FACTURAS2Cantidad AS INTEGER) FROM FACTURASLineas WHERE "
                          "FACTURAS2Numero = ? AND FACTURAS2Linea = 1",
                          {factura})
                      .toString(),
                  "ART1 10");
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -salida);
        EXPECT_EQ(EmpresaRecorridos::Stock("ART3"), 0);
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        {
            VentanaDeRecorrido w("FACT");
            w.Abre(factura);
            w.Borra(e.guion);
        }
        EXPECT_EQ(destinos("ALBA", albaran), (std::vector<double>{0, 0})) << e.Mensajes().toStdString();
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), -salida) << "the note still holds its units out";
        EXPECT_EQ(EmpresaRecorridos::Stock("ART3"), 0);
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
    }
}

// A delivery note made from an order or a quotation, one of its lines
// invoiced, then the note deleted: the invoiced line stays with the invoice,
// and the source line it served is served by the invoice now, so that
// deleting the invoice in turn leaves it pending again (an order's
// reserving its units again), with the stock back where it started.
TEST(Conversiones, UnAlbaranFacturadoEnParteYBorradoDejaSuOrigenEnLaFactura)
{
    EmpresaRecorridos e;
    // A note of its own first, so that no note shares its number with an invoice.
    ASSERT_GT(tecleaYGraba(e, "ALBA"), 0);
    const double art1 = EmpresaRecorridos::Stock("ART1"), art2 = EmpresaRecorridos::Stock("ART2");
    for (const char *origen : {"PEDI", "PRES"}) {
        SCOPED_TRACE(origen);
        e.guion.Limpia();
        const bool pedido = QLatin1String(origen) == QLatin1String("PEDI");
        const double fuente = tecleaYGraba(e, origen);
        ASSERT_GT(fuente, 0);
        e.guion.Responde(ui::vbOK);
        convierte(origen, fuente, "Tool2");
        const double albaran = ultimo("ALBA");
        ASSERT_EQ(destinos(origen, fuente), (std::vector<double>{albaran, albaran})) << e.Mensajes().toStdString();
        documents::SeleccionCiclo s{"ALBA", "00", {{albaran, "Ferretería Sol", {2}}}};
        const documents::ResultadoCiclo r = documents::FacturarAlbaranes(s);
        ASSERT_EQ(r.numeros.size(), 1u) << r.error.toStdString();
        const double factura = ultimo("FACT");
        ASSERT_EQ(destinos("ALBA", albaran), (std::vector<double>{0, factura}));
        ASSERT_NE(factura, albaran);
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), art1 - 10);
        EXPECT_EQ(EmpresaRecorridos::Stock("ART2"), art2 - 5);

        {
            VentanaDeRecorrido w("ALBA");
            w.Abre(albaran);
            w.Borra(e.guion);
        }
        EXPECT_EQ(ultimo("ALBA") == albaran, false) << e.Mensajes().toStdString();
        EXPECT_EQ(destinos(origen, fuente), (std::vector<double>{0, factura}));
        EXPECT_EQ(ValorDe(data::BaseFacturas,
                          "SELECT FACTURAS2DocuViene FROM FACTURASLineas WHERE FACTURAS2Numero = ? AND FACTURAS2CodArticulo = 'ART2'",
                          {factura}, 0.0)
                      .toDouble(),
                  fuente);
        EXPECT_EQ(EmpresaRecorridos::Stock("ART1"), art1);
        EXPECT_EQ(EmpresaRecorridos::Stock("ART2"), art2 - 5) << "the invoice holds the note's units out";
        if (pedido) {
            EXPECT_EQ(reservado("ART1"), 10);
            EXPECT_EQ(reservado("ART2"), 0);
        }
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        {
            VentanaDeRecorrido w("FACT");
            w.Abre(factura);
            w.Borra(e.guion);
        }
        EXPECT_EQ(destinos(origen, fuente), (std::vector<double>{0, 0})) << e.Mensajes().toStdString();
        EXPECT_EQ(EmpresaRecorridos::Stock("ART2"), art2);
        if (pedido) {
            EXPECT_EQ(reservado("ART2"), 5);
        }
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());

        {
            VentanaDeRecorrido w(origen);
            w.Abre(fuente);
            w.Borra(e.guion);
        }
        EXPECT_EQ(reservado("ART1"), 0);
        EXPECT_EQ(reservado("ART2"), 0);
        EXPECT_TRUE(e.guion.Errores().isEmpty()) << e.Mensajes().toStdString();
    }
}

// A line of a delivery note or an order invoiced by the invoicing run, then
// the document saved again with that line under another number (a line
// above it taken out; a document made by the cycle's run, whose lines keep
// their quotation's numbers): the invoice still knows its line, so that
// deleting the invoice leaves it pending again (an order's reserving its
// units again).
TEST(Conversiones, UnaLineaFacturadaQueCambiaDeNumeroVuelveAPendienteAlBorrarSuFactura)
{
    EmpresaRecorridos e;
    const struct {
        const char *caso, *tipo;
        bool delCiclo;      // made from a quotation by the cycle's run, with its line 2 only
        int quitaLaFila;    // the row taken out before saving again, 0 for none
        std::vector<double> antes, despues; // the document's lines: where each went
    } casos[] = {
        {"una línea de encima quitada", "ALBA", false, 1, {0, 1}, {0}},
        {"un albarán del ciclo grabado de nuevo", "ALBA", true, 0, {1}, {0}},
        {"un pedido del ciclo grabado de nuevo", "PEDI", true, 0, {1}, {0}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        e.guion.Limpia();
        const bool pedido = QLatin1String(c.tipo) == QLatin1String("PEDI");
        const TablasVentas &t = TablasDe(QLatin1String(c.tipo));
        double documento = 0;
        if (c.delCiclo) {
            const double presupuesto = tecleaYGraba(e, "PRES");
            ASSERT_GT(presupuesto, 0);
            const documents::SeleccionCiclo s{"PRES", "00", {{presupuesto, "Ferretería Sol", {2}}}};
            const documents::ResultadoCiclo r = pedido ? documents::GenerarPedidosDePresupuestos(s, {})
                                                       : documents::GenerarAlbaranesDePresupuestos(s, {});
            ASSERT_EQ(r.numeros.size(), 1u) << r.error.toStdString();
            documento = r.numeros.front();
        } else {
            documento = tecleaYGraba(e, c.tipo);
        }
        ASSERT_GT(documento, 0);
        const double ultimaLinea =
            ValorDe(*t.base, QStringLiteral("SELECT MAX(%1Linea) FROM %2 WHERE %1Numero = ?").arg(t.prefijoLineas, t.lineas),
                    {documento}, 0.0)
                .toDouble();
        const documents::SeleccionCiclo s{c.tipo, "00", {{documento, "Ferretería Sol", {ultimaLinea}}}};
        const documents::ResultadoCiclo r = pedido ? documents::FacturarPedidos(s) : documents::FacturarAlbaranes(s);
        ASSERT_EQ(r.numeros.size(), 1u) << r.error.toStdString();
        const double factura = r.numeros.front();
        std::vector<double> esperados = c.antes;
        for (double &v : esperados)
            v *= factura;
        ASSERT_EQ(destinos(c.tipo, documento), esperados);
        // The order's invoiced line (5 of ART2) reserves nothing any more.
        const double reservadoAntes = reservado("ART2");
        {
            VentanaDeRecorrido w(c.tipo);
            w.Abre(documento);
            if (c.quitaLaFila)
                w.EliminaLinea(c.quitaLaFila);
            ASSERT_TRUE(w.Graba()) << e.Mensajes().toStdString();
        }
        EXPECT_EQ(destinos(c.tipo, documento), std::vector<double>{factura}) << "the invoiced line, renumbered 1";
        {
            VentanaDeRecorrido w("FACT");
            w.Abre(factura);
            w.Borra(e.guion);
        }
        EXPECT_EQ(ultimo("FACT") == factura, false) << e.Mensajes().toStdString();
        EXPECT_EQ(destinos(c.tipo, documento), c.despues) << "pending again, to be invoiced";
        if (pedido) {
            EXPECT_EQ(reservado("ART2"), reservadoAntes + 5) << "the order's line reserves its units again";
        }
        EXPECT_TRUE(EmpresaRecorridos::LibrosCuadrados());
        {
            VentanaDeRecorrido w(c.tipo);
            w.Abre(documento);
            w.Borra(e.guion);
        }
        EXPECT_TRUE(e.guion.Errores().isEmpty()) << e.Mensajes().toStdString();
    }
}
