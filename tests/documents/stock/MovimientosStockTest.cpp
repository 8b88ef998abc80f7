// The stock a save of the document shown moves, the reservations of orders
// and the stock panel of a line.

#include "documents/FlujoDePrueba.h"
#include "documents/grabacion/DespachoGrabacion.h"
#include "documents/motor/EnlaceDocumento.h"
#include "documents/motor/LineasDocumento.h"
#include "documents/stock/HuellaDocumento.h"
#include "documents/stock/MovimientosStock.h"
#include "documents/stock/PanelStock.h"
#include "documents/stock/RastroDocumento.h"
#include "documents/stock/TablasDocumento.h"
#include "documents/stock/Reservas.h"
#include "data/ventas/VariacionStock.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using test::FlujoDePrueba;
using C = ColumnasLinea;

namespace {

struct Stock : FlujoDePrueba {
    Stock()
    {
        PonStock("TORNILLO", "0001", 100);
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 100 WHERE ArtCodigo = 'TORNILLO'");
    }
};

TEST(MovimientosStock, UnAlbaranMueveSoloLoQueCambiaEntreGrabaciones)
{
    Stock t;
    auto a = FlujoDePrueba::Nuevo("ALBA");
    Documento &d = a->d;
    FlujoDePrueba::Linea(d, 1, "TORNILLO", 5, "0002 Reparaciones");
    FlujoDePrueba::Linea(d, 2, "PORTES", 1);
    FijaTextoCelda(d, 3, C::Cantidad, "7"); // units with no article: no line
    ASSERT_TRUE(GrabarDocumento(d));
    // The row of a warehouse the article had none in is added.
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0002"), -5);
    EXPECT_EQ(data::LeeFilaStock("TORNILLO", "0002")->ultimaSalida, "15/06/2026");
    EXPECT_FALSE(FlujoDePrueba::HayFila("PORTES", "0001"));
    // The article's stock is the sum of its warehouses, less its minimum for sale.
    EXPECT_EQ(FlujoDePrueba::DeArticulo("TORNILLO", "Stock"), 95);
    EXPECT_EQ(FlujoDePrueba::DeArticulo("TORNILLO", "StockVenta"), 85);

    const struct {
        const char *paso;
        std::function<void()> cambio;
        double tornillo0002, taladro0002, libro0001;
    } pasos[] = {
        {"sin cambios", [] {}, -5, 0, 0},
        {"de 5 a 8", [&] { FijaTextoCelda(d, 1, C::Cantidad, "8"); }, -8, 0, 0},
        {"de 8 a 5", [&] { FijaTextoCelda(d, 1, C::Cantidad, "5"); }, -5, 0, 0},
        // The former article gets back what the line took.
        {"otro articulo", [&] { FijaTextoCelda(d, 1, C::Articulo, "TALADRO"); }, 0, -5, 0},
        // A line put in above moves only its own units.
        {"linea insertada",
         [&] {
             InsertaLinea(d, 1);
             FlujoDePrueba::Linea(d, 1, "LIBRO", 2);
         },
         0, -5, -2},
        // A line taken out gives its units back, once.
        {"linea quitada", [&] { BorraLinea(d, 2, 1); }, 0, 0, -2},
        {"otra vez sin cambios", [] {}, 0, 0, -2},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        p.cambio();
        ASSERT_TRUE(GrabarDocumento(d));
        EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0002"), p.tornillo0002);
        EXPECT_EQ(FlujoDePrueba::Stock("TALADRO", "0002"), p.taladro0002);
        EXPECT_EQ(FlujoDePrueba::Stock("LIBRO", "0001"), p.libro0001);
        EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 100);
        EXPECT_EQ(FlujoDePrueba::DeArticulo("TORNILLO", "Stock"), 100 + p.tornillo0002);
        EXPECT_EQ(FlujoDePrueba::DeArticulo("TALADRO", "Stock"), p.taladro0002);
    }
}

TEST(MovimientosStock, LineasQueNoMuevenStock)
{
    Stock t;
    auto a = FlujoDePrueba::Nuevo("ALBA");
    Documento &d = a->d;
    FlujoDePrueba::Linea(d, 1, "TORNILLO", 5);
    FlujoDePrueba::Linea(d, 2, "TALADRO", 1);
    ASSERT_TRUE(GrabarDocumento(d));
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 95);

    // A line carried into an invoice keeps its stock out and its units: a
    // save that changes them is refused, and nothing moves.
    data::BaseAlbaranes->Execute("UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 9 WHERE ALBARAN2Linea = 1");
    FijaTextoCelda(d, 1, C::DocuVa, "9");
    // Shown as it now stands, as a load would.
    d.HuellaCargada = HuellaGuardada("ALBA", NumeroInicial(TextoCaja(d, "cText61")), "00");
    FijaTextoCelda(d, 1, C::Cantidad, "50");
    t.guion.Responde(ui::vbOK);
    ASSERT_FALSE(GrabarDocumento(d));
    EXPECT_TRUE(t.guion.Ultima().texto.contains("La línea 1 ya ha sido procesada en el documento número 9"))
        << t.guion.Ultima().texto.toStdString();
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 95);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseAlbaranes, "SELECT ALBARAN2Cantidad FROM ALBARANESLineas WHERE "
                                                        "ALBARAN2Linea = 1"),
              5);

    // An invoice made from delivery notes takes nothing out when it is made.
    auto f = FlujoDePrueba::Nuevo("FACT");
    FlujoDePrueba::Linea(f->d, 1, "TALADRO", 1);
    f->d.LineasDesdeAlbaran = 1;
    EXPECT_TRUE(BasesStock(f->d).empty());
    ASSERT_TRUE(GrabarDocumento(f->d));
    EXPECT_EQ(FlujoDePrueba::Stock("TALADRO", "0001"), -1);
    EXPECT_EQ(f->d.LineasDesdeAlbaran, 0);
}

TEST(MovimientosStock, DevolucionesYEntradasPorDiferencia)
{
    Stock t;
    auto v = FlujoDePrueba::Nuevo("DEVO");
    Documento &d = v->d;
    FlujoDePrueba::Linea(d, 1, "TORNILLO", 4);
    ASSERT_TRUE(GrabarDocumento(d));
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 104);
    EXPECT_EQ(data::LeeFilaStock("TORNILLO", "0001")->ultimaEntrada, "15/06/2026");
    // Saved again, a stored return brings in only what changed.
    FijaTextoCelda(d, 1, C::Cantidad, "6");
    ASSERT_TRUE(GrabarDocumento(d));
    EXPECT_EQ(FlujoDePrueba::Stock("TORNILLO", "0001"), 106);
    EXPECT_EQ(FlujoDePrueba::DeArticulo("TORNILLO", "Stock"), 106);

    // A purchase delivery note never stored: every unit comes in.
    auto c = FlujoDePrueba::Nuevo("CALB");
    FlujoDePrueba::Linea(c->d, 1, "LIBRO", 3, "0002");
    FlujoDePrueba::Linea(c->d, 2, "PORTES", 1);
    AumentaStock(c->d, LeeRegistro(c->d));
    EXPECT_EQ(FlujoDePrueba::Stock("LIBRO", "0002"), 3);
    EXPECT_FALSE(FlujoDePrueba::HayFila("PORTES", "0001"));
}

TEST(MovimientosStock, FallaSinTocarNada)
{
    Stock t;
    auto a = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 5);
    data::CierraBDStocks();
    // The save is refused whole: no note, no article figure.
    t.guion.Responde(ui::vbOK);
    EXPECT_FALSE(GrabarDocumento(a->d));
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseAlbaranes, "SELECT COUNT(*) FROM AlbaranesTabla"), 0);
    EXPECT_EQ(FlujoDePrueba::DeArticulo("TORNILLO", "Stock"), 100);
}

TEST(Reservas, UnPedidoReservaLoQueCambiaYUnoDeCompraLoAnuncia)
{
    Stock t;
    auto p = FlujoDePrueba::Nuevo("PEDI");
    Documento &d = p->d;
    FlujoDePrueba::Linea(d, 1, "TORNILLO", 5);
    FlujoDePrueba::Linea(d, 2, "PORTES", 2);
    FlujoDePrueba::Linea(d, 3, "LIBRO", -1);
    ASSERT_TRUE(GrabarDocumento(d));
    const double numero = NumeroInicial(TextoCaja(d, "cText61"));
    const auto fila = data::LeeFilaStock("TORNILLO", "0001");
    EXPECT_EQ(fila->reservado, 5);
    EXPECT_EQ(fila->stock, 100);
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseStocks,
                                   "SELECT CSTOCKDOCUPTESALIDA FROM CSTOCK WHERE CSTOCKARTICULO = 'TORNILLO'"),
              numero);
    EXPECT_FALSE(FlujoDePrueba::HayFila("PORTES", "0001"));
    EXPECT_EQ(FlujoDePrueba::Reservado("LIBRO", "0001"), -1);

    for (const auto &[cantidad, reservado] : {std::pair{"5", 5.0}, {"8", 8.0}, {"5", 5.0}}) {
        FijaTextoCelda(d, 1, C::Cantidad, cantidad);
        ASSERT_TRUE(GrabarDocumento(d));
        EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), reservado) << cantidad;
    }
    // A line taken out of the stored order releases what it reserved.
    FlujoDePrueba::Linea(d, 4, "TALADRO", 2, "0002");
    ASSERT_TRUE(GrabarDocumento(d));
    EXPECT_EQ(FlujoDePrueba::Reservado("TALADRO", "0002"), 2);
    ASSERT_TRUE(BorraLinea(d, 4, 1));
    ASSERT_TRUE(GrabarDocumento(d));
    EXPECT_EQ(FlujoDePrueba::Reservado("TALADRO", "0002"), 0);
    // Releasing takes every line's units out, services apart.
    LiberaPendientesPedido(LeeRegistro(d), 2);
    EXPECT_EQ(FlujoDePrueba::Reservado("TORNILLO", "0001"), 0);
    EXPECT_EQ(FlujoDePrueba::Reservado("LIBRO", "0001"), 0);

    // A purchase order announces units to come and reserves nothing.
    auto c = FlujoDePrueba::Nuevo("CPED");
    FlujoDePrueba::Linea(c->d, 1, "TALADRO", 4, "0002");
    ActualizaPendientesPedido(c->d, LeeRegistro(c->d), 1);
    const auto compra = data::LeeFilaStock("TALADRO", "0002");
    EXPECT_EQ(compra->pteEntrar, 4);
    EXPECT_EQ(compra->reservado, 0);
}

TEST(PanelStock, ExistenciasReservasYDisponiblePorAlmacen)
{
    FlujoDePrueba t;
    data::BaseAlmacenes->Execute("DELETE FROM ALMACEN");
    test::fila(data::RsALMACEN, {{"ALMCODIGO", "0002"}, {"ALMDESCRI", "Tienda"}});
    test::fila(data::RsALMACEN, {{"ALMCODIGO", "0001"}, {"ALMDESCRI", "Central"}});
    test::fila(data::RsALMACEN, {{"ALMCODIGO", ""}, {"ALMDESCRI", "Sin código"}});
    FlujoDePrueba::PonStock("TORNILLO", "0001", 10, 4);
    FlujoDePrueba::PonStock("TALADRO", "0002", 1, 3);

    const PanelStock a = Verstk(" TORNILLO ");
    ASSERT_EQ(a.filas.size(), 3u);
    EXPECT_EQ(a.filas[0].almacen, "0001.-Central");
    EXPECT_EQ(a.filas[0].existencias, 10);
    EXPECT_EQ(a.filas[0].reservado, 4);
    EXPECT_EQ(a.filas[1].almacen, "0002.-Tienda");
    EXPECT_FALSE(a.filas[1].existencias); // no row there: no figures, never another article's
    EXPECT_TRUE(a.filas[2].almacen.isEmpty()); // the warehouse without a code
    EXPECT_EQ(Verstk("TALADRO").filas[1].reservado, 3);
    EXPECT_FALSE(Verstk("NOEXISTE").filas[0].existencias);
    data::BaseAlmacenes->Execute("DELETE FROM ALMACEN");
    EXPECT_TRUE(Verstk("TORNILLO").filas.empty());
}

TEST(VariacionStock, LasUnidadesDelAlbaranCargadoYLasGrabadas)
{
    Stock t;
    sesion().UsuarioActivo = "ANA";
    auto a = FlujoDePrueba::Nuevo("ALBA");
    FlujoDePrueba::Linea(a->d, 1, "TORNILLO", 2);
    FlujoDePrueba::Linea(a->d, 2, "TALADRO", 1);
    FlujoDePrueba::Linea(a->d, 3, "TORNILLO", 5);
    ASSERT_TRUE(GrabarDocumento(a->d));
    auto cargado = FlujoDePrueba::Carga("ALBA", NumeroInicial(TextoCaja(a->d, "cText61")));
    const auto unidades = [](const char *articulo) {
        return std::pair{FlujoDePrueba::Valor(data::BaseFacturaTemp,
                                              "SELECT VARIUNIDADESINI FROM VARISTOCK WHERE VARICODIGOARTI = ?",
                                              {QString(articulo)}),
                         FlujoDePrueba::Valor(data::BaseFacturaTemp,
                                              "SELECT VARIUNIDADESFIN FROM VARISTOCK WHERE VARICODIGOARTI = ?",
                                              {QString(articulo)})};
    };
    EXPECT_EQ(unidades("TORNILLO"), std::pair(5.0, 0.0));
    EXPECT_EQ(unidades("TALADRO"), std::pair(1.0, 0.0));
    // Saved with more units of one article and a new one: only known articles take them.
    FijaTextoCelda(cargado->d, 2, C::Cantidad, "4");
    FlujoDePrueba::Linea(cargado->d, 4, "LIBRO", 1);
    ASSERT_TRUE(GrabarDocumento(cargado->d));
    EXPECT_EQ(unidades("TALADRO"), std::pair(1.0, 4.0));
    EXPECT_EQ(FlujoDePrueba::Valor(data::BaseFacturaTemp, "SELECT COUNT(*) FROM VARISTOCK"), 2);
}

// A document's trace comes back as it was stored, whatever its codes hold,
// and is stored as JSON any reader takes.
TEST(MovimientosStock, ElRastroDeUnDocumentoVuelveComoSeGuardo)
{
    Stock t;
    RastroDocumento r;
    r.movido = QStringLiteral("x");
    r.lineas[1] = {QStringLiteral("TOR\"NI\\LLO"), QStringLiteral("0001"), -2.5, {QStringLiteral("PEDI"), 12, 3, {}}};
    r.lineas[2] = {QStringLiteral("AÑO\n\t\x01"), QStringLiteral("0002"), 0.1 + 0.2, {}};
    r.lineas[10] = {QStringLiteral("LIBRO"), QString(), 1e20, {QStringLiteral("ALBA"), 4294967296.0, 0, {}}};
    GuardaRastro(QStringLiteral("ALBA"), 77, QStringLiteral("01"), r);
    const RastroDocumento leido = LeeRastro(QStringLiteral("ALBA"), 77, QStringLiteral("01"));
    ASSERT_TRUE(leido.guardado);
    EXPECT_EQ(leido.movido, "x");
    ASSERT_EQ(leido.lineas.size(), 3u);
    for (const auto &[linea, l] : r.lineas) {
        SCOPED_TRACE(linea);
        const RastroLinea &b = leido.lineas.at(linea);
        EXPECT_EQ(b.articulo, l.articulo);
        EXPECT_EQ(b.almacen, l.almacen);
        EXPECT_EQ(b.unidades, l.unidades);
        EXPECT_EQ(b.origen, l.origen);
    }
    dao::RecordsetRef rs = TablasDe(QStringLiteral("ALBA"))->Base().OpenRecordset(
        "SELECT RastroLineas FROM RastroDocumento WHERE RastroNumero = 77", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    const QString texto = rs->value(0).toString();
    rs->Close();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(texto.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << texto.toStdString();
    EXPECT_EQ(json.array().size(), 3);
    EXPECT_EQ(json.array().at(0).toArray().at(5).toString(), "0000000012");
}

} // namespace
