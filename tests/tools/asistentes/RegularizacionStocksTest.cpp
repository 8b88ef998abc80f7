// The stock regularisation: the recomputation by warehouse from delivery
// notes or invoices, the articles a choice selects, a run that fails as a
// whole, and the wizard's steps as the user walks them.
#include "EmpresaAsistentes.h"

#include "data/maestros/Escandallos.h"
#include "data/produccion/EscandallosProduccion.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "documents/stock/RastroDocumento.h"
#include "platform/ui/DialogosGuion.h"
#include "support/FailingVfs.h"
#include "tools/asistentes/AsistenteRegularizacionStocks.h"
#include "tools/asistentes/RegularizacionStocks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace torvex;
using namespace torvex::tools;

namespace {

using Modo = SeleccionRegularizacion::Modo;

class Regularizacion : public prueba::EmpresaAsistentes {
public:
    void SetUp() override
    {
        EmpresaAsistentes::SetUp();
        // Initial stock 10, minimum 2; stock rows in 0001 and 0003 before the run.
        articulo("0000000001", {{"CampoNumeroLibre4", 10.0}, {"StockMin", 2.0}, {"Stock", 99.0}});
        stock("0000000001", "0001", 99);
        stock("0000000001", "0003", 7);
        // Two purchase delivery notes invoiced together, a sales delivery
        // note invoiced, each invoice with other units than its notes.
        const double compra1 = linea(data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN2", "0000000001", "0001", 5);
        const double compra2 = linea(data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN2", "0000000001", "0002", 3);
        const double venta = linea(data::LineasAlbaranes, "ALBARAN2", "0000000001", "", 4);
        const double facturaCompra = linea(data::RsComprasFacturaSLineas, "ComprasFacturaS2", "0000000001", "0002", 20);
        facturado(venta, linea(data::LineasFacturas, "FACTURAS2", "0000000001", "0001", 1));
        facturadoCompra(compra1, facturaCompra);
        facturadoCompra(compra2, facturaCompra);
    }
};

// Each warehouse gets what its lines add up to; the initial stock counts in
// 0001, where a line naming no warehouse goes too; a row without lines is 0.
TEST_F(Regularizacion, CadaAlmacenRecibeLoSuyo)
{
    struct Caso {
        bool facturas;
        double stock, venta;
        QStringList filas;
    } casos[] = {
        {false, 14, 12, {"0001=11", "0002=3", "0003=0"}},
        {true, 29, 27, {"0001=9", "0002=20", "0003=0"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.facturas ? "facturas" : "albaranes");
        const ResultadoRegularizacion r = RegularizaStocks({}, c.facturas);
        EXPECT_TRUE(r.grabado) << r.error.toStdString();
        EXPECT_EQ(r.articulos, 1);
        EXPECT_EQ(deArticulo("0000000001", "Stock").toDouble(), c.stock);
        EXPECT_EQ(deArticulo("0000000001", "StockVenta").toDouble(), c.venta);
        EXPECT_EQ(filasStock("0000000001"), c.filas);
    }
}

// A document that moved stock with no document of the chosen kind standing
// for it counts over either kind: an invoice made without a delivery note, a
// delivery note not invoiced, a customer return (in), a purchase delivery
// note not invoiced, a purchase invoice made without one. A return to the
// supplier moves no stock when saved, so only the invoices count it (going
// out).
TEST_F(Regularizacion, LoQueMovioStockSinElOtroDocumentoCuentaUnaVez)
{
    const struct {
        const char *nombre;
        const dao::RecordsetRef *lineas;
        const char *prefijo, *serie;
        double cantidad, albaranes, facturas;
    } casos[] = {
        {"factura sin albarán", &data::LineasFacturas, "FACTURAS2", "00", 4, -4, -4},
        {"albarán sin facturar", &data::LineasAlbaranes, "ALBARAN2", "00", 3, -3, -3},
        {"abono de cliente", &data::LineasFacturas, "FACTURAS2", "AB", 2, 2, 2},
        {"albarán de compra sin facturar", &data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN2", "00", 6, 6, 6},
        {"factura de compra sin albarán", &data::RsComprasFacturaSLineas, "ComprasFacturaS2", "00", 5, 5, 5},
        {"abono a proveedor", &data::RsComprasFacturaSLineas, "ComprasFacturaS2", "AB", 1, 0, -1},
    };
    int n = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString codigo = QStringLiteral("00000000%1").arg(n++);
        articulo(codigo, {{"StockMin", 1.0}});
        linea(*c.lineas, c.prefijo, codigo, "0002", c.cantidad, QString::fromLatin1(c.serie));
        for (const auto &[sobreFacturas, esperado] : {std::pair{false, c.albaranes}, std::pair{true, c.facturas}}) {
            const ResultadoRegularizacion r = RegularizaStocks({Modo::Uno, codigo, "", ""}, sobreFacturas);
            ASSERT_TRUE(r.grabado) << r.error.toStdString();
            EXPECT_EQ(deArticulo(codigo, "Stock").toDouble(), esperado) << sobreFacturas;
            EXPECT_EQ(deArticulo(codigo, "StockVenta").toDouble(), esperado - 1) << sobreFacturas;
            // A warehouse nothing moved in gets no row.
            EXPECT_EQ(filasStock(codigo), esperado == 0 ? QStringList() : QStringList{"0002=" + QString::number(esperado)})
                << sobreFacturas;
        }
    }
}

// A periodic run's delivery note moves no stock, and the invoice the cycle
// made of it moved none either: over either kind, the article keeps only
// its initial stock.
TEST_F(Regularizacion, LaFacturaDeUnAlbaranSinStockNoCuenta)
{
    const QString codigo = QStringLiteral("0000000030");
    articulo(codigo, {{"CampoNumeroLibre4", 5.0}});
    const double nota = linea(data::LineasAlbaranes, "ALBARAN2", codigo, "0001", 1);
    const double factura = linea(data::LineasFacturas, "FACTURAS2", codigo, "0001", 1);
    facturado(nota, factura);
    documents::RastroDocumento deNota;
    deNota.guardado = true;
    deNota.sinStock = true;
    deNota.lineas[1] = {codigo, QStringLiteral("0001"), 0, {}};
    documents::GuardaRastro(QStringLiteral("ALBA"), nota, QStringLiteral("00"), deNota);
    documents::RastroDocumento deFactura;
    deFactura.guardado = true;
    deFactura.lineas[1] = {codigo, QStringLiteral("0001"), 0, {QStringLiteral("ALBA"), nota, 1, {}}};
    documents::GuardaRastro(QStringLiteral("FACT"), factura, QStringLiteral("00"), deFactura);
    for (const bool sobreFacturas : {false, true}) {
        SCOPED_TRACE(sobreFacturas ? "facturas" : "albaranes");
        const ResultadoRegularizacion r = RegularizaStocks({Modo::Uno, codigo, "", ""}, sobreFacturas);
        ASSERT_TRUE(r.grabado) << r.error.toStdString();
        EXPECT_EQ(deArticulo(codigo, "Stock").toDouble(), 5.0);
        EXPECT_EQ(filasStock(codigo), QStringList{"0001=5"});
    }
}

// A service keeps no stock: no save of its lines moves any (a rent bought,
// an hour of work sold), so the regularisation gives it none either, over
// either kind, alone or among all the articles.
TEST_F(Regularizacion, UnServicioNoTieneStock)
{
    articulo("0000000090", {{"TipoEsServicio", "1"}, {"CampoNumeroLibre4", 3.0}});
    linea(data::RsComprasFacturaSLineas, "ComprasFacturaS2", "0000000090", "0001", 1);
    linea(data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN2", "0000000090", "0001", 2);
    linea(data::LineasFacturas, "FACTURAS2", "0000000090", "0001", 4);
    for (const bool sobreFacturas : {false, true})
        for (const Modo modo : {Modo::Uno, Modo::Todos}) {
            SCOPED_TRACE(std::to_string(sobreFacturas) + (modo == Modo::Uno ? " uno" : " todos"));
            const ResultadoRegularizacion r = RegularizaStocks({modo, "0000000090", "", ""}, sobreFacturas);
            ASSERT_TRUE(r.grabado) << r.error.toStdString();
            EXPECT_EQ(r.articulos, modo == Modo::Uno ? 0 : 1) << "the goods are recomputed, the service is not";
            EXPECT_EQ(filasStock("0000000090"), QStringList());
            EXPECT_EQ(deArticulo("0000000090", "Stock").toDouble(), 0);
        }
}

// What moves stock besides the document lines stays counted: the till's
// tickets (paid, invoiced at the till, pending), a finished production order
// of the year (materials out, the article made in) and one of last year;
// a warehouse code written in another letter case is the same warehouse.
TEST_F(Regularizacion, LaCajaYLaProduccionSiguenContando)
{
    articulo("0000000009"); // what the order makes
    stock("0000000001", "a1", 5);
    linea(data::RsCOMPRASALBARANESLineas, "COMPRASALBARAN2", "0000000001", "A1", 4);
    // Tickets of till 0001: paid 2, pending 6, invoiced at the till 1
    // (carried into invoice 900, whose line is in the invoices).
    const auto ticket = [](double numero, double estado, double unidades, double factura) {
        data::BaseAlbaranes->Execute("INSERT INTO AlbaranesTabla (ALBARANNumero, ALBARANCanal, ALBARANCodigoCaja, " +
                                         data::CampoEstadoTicket + ") VALUES (?, 'T1', '0001', ?)",
                                     {numero, estado});
        data::BaseAlbaranes->Execute("INSERT INTO ALBARANESLineas (ALBARAN2Numero, ALBARAN2Linea, ALBARAN2Canal, "
                                     "ALBARAN2CodArticulo, ALBARAN2Almacen, ALBARAN2Cantidad, ALBARAN2DocuVa) "
                                     "VALUES (?, 1, 'T1', '0000000001', '0001', ?, ?)",
                                     {numero, unidades, factura});
    };
    ticket(1, 1, 2, 0);
    ticket(2, 2, 6, 0);
    ticket(3, 5, 1, 900);
    data::BaseFacturas->Execute("INSERT INTO FACTURASLineas (FACTURAS2Numero, FACTURAS2Linea, FACTURAS2Canal, "
                                "FACTURAS2CodArticulo, FACTURAS2Almacen, FACTURAS2Cantidad) "
                                "VALUES (900, 1, 'T1', '0000000001', '0001', 1)");
    // Production, saved as the production program saves it, then closed.
    data::CreaBDProd();
    data::AbreBDProd();
    data::CreaBDEscandallosProduccion();
    data::AbreBDEscandallosProduccion();
    // The second order was finished in the 2025 year: it moved that year's stock.
    for (const auto &[numero, cierre] : {std::pair{"2600000001", QDate(2026, 4, 10)}, {"2500000007", QDate(2025, 12, 20)}}) {
        sesion().EjercicioActivo = QString::number(cierre.year());
        data::OrdenProduccion o;
        o.numero = QString::fromLatin1(numero);
        o.codart = QStringLiteral("0000000009");
        o.unidades = 3;
        o.fecha = cierre.addDays(-5);
        o.cierre = cierre;
        o.estado = data::Finalizado;
        o.almacenDestino = QStringLiteral("0002");
        o.lineas = {{"0000000001", "0", "Tablero", 2, 0, 0, "0001"}};
        data::GuardaOrden(o);
    }
    sesion().EjercicioActivo = QStringLiteral("2026");
    data::CierraBDProd();
    data::CierraBDEscandallos();

    struct Caso {
        bool facturas;
        double stock1;
        QStringList filas1, filas9;
    } casos[] = {
        // 0001: 10 initial + 5 bought − 4 sold − 2 and 1 at the till − 6 into production.
        {false, 9, {"0001=2", "0002=3", "0003=0", "a1=4"}, {"0002=3"}},
        // 0001: 10 initial − 1 invoiced − 1 invoiced from the till − 2 at the till − 6 into production;
        // a1: the delivery note not invoiced brought its 4 in.
        {true, 24, {"0001=0", "0002=20", "0003=0", "a1=4"}, {"0002=3"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.facturas ? "facturas" : "albaranes");
        const ResultadoRegularizacion r = RegularizaStocks({}, c.facturas);
        ASSERT_TRUE(r.grabado) << r.error.toStdString();
        EXPECT_EQ(deArticulo("0000000001", "Stock").toDouble(), c.stock1);
        EXPECT_EQ(filasStock("0000000001"), c.filas1);
        EXPECT_EQ(deArticulo("0000000009", "Stock").toDouble(), 3);
        EXPECT_EQ(filasStock("0000000009"), c.filas9);
        EXPECT_FALSE(data::BaseProd.isSet() && data::BaseProd->isOpen());
    }
}

// A finished order counts in the year whose stock its save moved, the year
// of its closing date: a closing date of another year than the active one
// is refused; an unchanged re-save in the next year moves nothing and leaves
// it here. An order saved before the year was kept counts by its closing date.
TEST_F(Regularizacion, LaProduccionCuentaEnElEjercicioDeSuStock)
{
    articulo("0000000020"); // Tornillo: four go into each Soporte
    articulo("0000000021"); // Soporte
    data::CreaBDProd();
    data::AbreBDProd();
    data::CreaBDEscandallosProduccion();
    data::AbreBDEscandallosProduccion();
    struct Orden {
        const char *numero;
        QDate fecha, cierre;
        const char *grabadaEn;
        const char *regrabadaEn; // an unchanged re-save, or nothing
        bool sinEjercicio;       // as a save of an older version left it
        double unidades;
        int ejercicio;           // the year its stock counts in
    } ordenes[] = {
        {"2600000010", {2026, 12, 27}, {2026, 12, 31}, "2026", nullptr, false, 1, 2026},
        {"2600000011", {2026, 12, 28}, {2026, 12, 31}, "2026", "2027", false, 2, 2026},
        {"2700000001", {2026, 12, 30}, {2027, 1, 2}, "2027", nullptr, false, 8, 2027},
        {"2600000012", {2026, 6, 10}, {2026, 6, 20}, "2026", nullptr, true, 16, 2026},
        {"2600000013", {2026, 12, 29}, {2027, 1, 8}, "2027", nullptr, true, 32, 2027},
    };
    for (const Orden &d : ordenes) {
        SCOPED_TRACE(d.numero);
        sesion().EjercicioActivo = QString::fromLatin1(d.grabadaEn);
        data::OrdenProduccion o;
        o.numero = QString::fromLatin1(d.numero);
        o.codart = QStringLiteral("0000000021");
        o.unidades = d.unidades;
        o.fecha = d.fecha;
        o.cierre = d.cierre;
        o.estado = data::Finalizado;
        o.almacenDestino = QStringLiteral("0001");
        o.lineas = {{"0000000020", "0", "Tornillo", 4, 0, 0, "0001"}};
        data::GuardaOrden(o);
        if (d.regrabadaEn) {
            sesion().EjercicioActivo = QString::fromLatin1(d.regrabadaEn);
            data::GuardaOrden(*data::LeeOrden(o.numero));
        }
        if (d.sinEjercicio)
            data::BaseProd->Execute("UPDATE PRODUCCIONRESERVAS SET CANTIDAD = 0 WHERE NORDEN = ? AND CODART = ''",
                                    {o.numero});
        EXPECT_EQ(data::EjercicioDeStockDeOrden(*data::LeeOrden(o.numero)), d.ejercicio);
    }
    sesion().EjercicioActivo = QStringLiteral("2026");
    {
        // Closed on a day of 2027 with 2026 active: refused, nothing saved.
        data::OrdenProduccion o;
        o.numero = QStringLiteral("2600000014");
        o.codart = QStringLiteral("0000000021");
        o.unidades = 64;
        o.fecha = QDate(2026, 12, 27);
        o.cierre = QDate(2027, 1, 6);
        o.estado = data::Finalizado;
        o.almacenDestino = QStringLiteral("0001");
        o.lineas = {{"0000000020", "0", "Tornillo", 4, 0, 0, "0001"}};
        try {
            data::GuardaOrden(o);
            ADD_FAILURE() << "saved";
        } catch (const data::OrdenRechazada &e) {
            EXPECT_EQ(e.texto(), "La fecha de cierre 06/01/2027 no está en el ejercicio activo, 2026: la orden no se "
                                 "ha grabado.\nPara cerrarla con esa fecha, elija el ejercicio 2027 en la lista de "
                                 "ejercicios.");
        }
        EXPECT_FALSE(data::LeeOrden(o.numero));
    }

    // 2026 counts the orders of 1, 2 and 16 units: 19 Soportes in, 76 Tornillos out.
    const ResultadoRegularizacion r = RegularizaStocks({}, false);
    ASSERT_TRUE(r.grabado) << r.error.toStdString();
    EXPECT_EQ(deArticulo("0000000021", "Stock").toDouble(), 19);
    EXPECT_EQ(filasStock("0000000021"), QStringList{"0001=19"});
    EXPECT_EQ(deArticulo("0000000020", "Stock").toDouble(), -76);
    EXPECT_EQ(filasStock("0000000020"), QStringList{"0001=-76"});
    data::CierraBDProd();
    data::CierraBDEscandallos();
}

TEST_F(Regularizacion, LaEleccionTomaLosCodigosTalComoSeEscriben)
{
    articulo("0000000002"); // no initial stock, no minimum
    data::GrabaFila(data::RsArticulosTabla, [] {
        ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"0000000002"}));
        data::RsArticulosTabla->Edit();
        data::RsArticulosTabla->setValue("StockMin", QVariant());
        data::RsArticulosTabla->setValue("Stock", 50.0);
    });
    articulo("O'BRIEN", {{"Stock", 8.0}});
    linea(data::LineasAlbaranes, "ALBARAN2", "O'BRIEN", "0001", 2);
    struct Caso {
        const char *nombre;
        SeleccionRegularizacion s;
        qint64 articulos;
        double stock1, stock2, stockObrien;
    } casos[] = {
        {"uno con apóstrofo", {Modo::Uno, "O'BRIEN", "", ""}, 1, 99, 50, -2},
        {"blanco delante", {Modo::Uno, " 0000000002", "", ""}, 0, 99, 50, 8},
        {"rango al revés", {Modo::Rango, "", "0000000002", "0000000001"}, 0, 99, 50, 8},
        {"rango", {Modo::Rango, "", "0000000002", "0000000009"}, 1, 99, 0, 8},
        {"todos", {Modo::Todos, "", "", ""}, 3, 14, 0, -2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from the stored figures above.
        for (auto [codigo, valor] : {std::pair{"0000000001", 99.0}, {"0000000002", 50.0}, {"O'BRIEN", 8.0}}) {
            ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {codigo}));
            data::GrabaFila(data::RsArticulosTabla, [v = valor] {
                data::RsArticulosTabla->Edit();
                data::RsArticulosTabla->setValue("Stock", v);
            });
        }
        const ResultadoRegularizacion r = RegularizaStocks(c.s, false);
        EXPECT_TRUE(r.grabado);
        EXPECT_EQ(r.articulos, c.articulos);
        EXPECT_EQ(deArticulo("0000000001", "Stock").toDouble(), c.stock1);
        EXPECT_EQ(deArticulo("0000000002", "Stock").toDouble(), c.stock2);
        EXPECT_EQ(deArticulo("O'BRIEN", "Stock").toDouble(), c.stockObrien);
    }
    // An empty minimum counts 0, as everywhere the stock moves: the stock for
    // sale is the stock. An article without lines or rows gets no stock row.
    EXPECT_FALSE(deArticulo("0000000002", "StockVenta").isNull());
    EXPECT_EQ(deArticulo("0000000002", "StockVenta").toDouble(), 0);
    EXPECT_EQ(deArticulo("O'BRIEN", "StockVenta").toDouble(), -2);
    EXPECT_EQ(filasStock("0000000002"), QStringList());
    EXPECT_EQ(filasStock("O'BRIEN"), QStringList{"0001=-2"});
}

// A write that fails on the stock file leaves every article and row as it
// was, and the wizard says so instead of reporting success.
TEST_F(Regularizacion, UnFalloNoCambiaNadaYSeDice)
{
    articulo("0000000002", {{"CampoNumeroLibre4", 4.0}, {"Stock", 1.0}});
    data::CIERRABASES();
    test::FailingVfs::install();
    test::alTerminar([] { test::FailingVfs::clear(); });
    abreFicheros();
    test::FailingVfs::failAlways("STOCKS2026.MDB", test::FailingVfs::Op::Write);

    AsistenteRegularizacionStocks w;
    w.show();
    guion.Responde(ui::vbOK);
    for (int i = 0; i < 4; ++i)
        w.cmdSiguiente()->click();
    test::FailingVfs::clear();
    EXPECT_GT(test::FailingVfs::failures(), 0);
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, "Regularización de stocks");
    EXPECT_TRUE(guion.Ultima().texto.startsWith("No se ha podido regularizar el stock: "));
    EXPECT_TRUE(guion.Ultima().texto.endsWith("No se ha cambiado ningún artículo."));
    EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(deArticulo("0000000001", "Stock").toDouble(), 99);
    EXPECT_EQ(deArticulo("0000000002", "Stock").toDouble(), 1);
    EXPECT_EQ(filasStock("0000000001"), (QStringList{"0001=99", "0003=7"}));
    EXPECT_EQ(filasStock("0000000002"), QStringList());
}

// The wizard completes a code typed short as every code box does, and a run
// whose choice holds no article says it regularised nothing.
TEST_F(Regularizacion, ElAsistenteCompletaElCodigoYDiceCuandoNoHayNada)
{
    struct Caso {
        const char *opcion;
        const char *a1, *a2, *a3;
        const char *resumen;
        const char *mensaje;
        double stock1;
    } casos[] = {
        {"Option2", "1", "", "", " - Se regularizará el artículo: 0000000001",
         "El proceso de regularización se realizó correctamente", 14},
        {"Option2", " 77 ", "", "", " - Se regularizará el artículo: 0000000077",
         "No hay ningún artículo con el código 0000000077: no se ha regularizado nada.", 99},
        {"Option2", "X1", "", "", " - Se regularizará el artículo: X1",
         "No hay ningún artículo con el código X1: no se ha regularizado nada.", 99},
        {"Option3", "", "2", "1", " - Se regularizará del artículo 0000000002 al 0000000001",
         "No hay ningún artículo del 0000000002 al 0000000001: no se ha regularizado nada.", 99},
        {"Option3", "", "1", "0000000001", " - Se regularizará del artículo 0000000001 al 0000000001",
         "El proceso de regularización se realizó correctamente", 14},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        ASSERT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {"0000000001"}));
        data::GrabaFila(data::RsArticulosTabla, [] {
            data::RsArticulosTabla->Edit();
            data::RsArticulosTabla->setValue("Stock", 99.0);
        });
        AsistenteRegularizacionStocks w;
        w.show();
        w.cmdSiguiente()->click();
        w.findChild<QRadioButton *>(c.opcion)->click();
        w.findChild<QLineEdit *>("A1")->setText(c.a1);
        w.findChild<QLineEdit *>("A2")->setText(c.a2);
        w.findChild<QLineEdit *>("A3")->setText(c.a3);
        w.cmdSiguiente()->click();
        w.cmdSiguiente()->click();
        const QStringList resumen = w.findChild<QTextEdit *>("txtResumenInformativo")->toPlainText().split('\n');
        EXPECT_EQ(resumen.value(4), c.resumen);
        guion.Responde(ui::vbOK);
        w.cmdSiguiente()->click();
        ASSERT_FALSE(guion.Peticiones().isEmpty());
        EXPECT_EQ(guion.Ultima().texto, c.mensaje);
        EXPECT_EQ(guion.Ultima().titulo, "Regularización de stocks");
        EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        EXPECT_EQ(deArticulo("0000000001", "Stock").toDouble(), c.stock1);
    }
}

TEST_F(Regularizacion, ElAsistentePasoAPaso)
{
    AsistenteRegularizacionStocks w;
    w.show();
    auto *option2 = w.findChild<QRadioButton *>("Option2");
    auto *option3 = w.findChild<QRadioButton *>("Option3");
    auto *a1 = w.findChild<QLineEdit *>("A1");
    auto *a2 = w.findChild<QLineEdit *>("A2");
    auto *a3 = w.findChild<QLineEdit *>("A3");
    // Opening: step 1, back disabled, all articles and delivery notes chosen, rows hidden.
    EXPECT_EQ(w.lblMensajePaso()->text(), "Bienvenido al Asistente");
    EXPECT_EQ(w.PanelVisible()->objectName(), "Paso1");
    EXPECT_FALSE(w.cmdAtras()->isEnabled());
    EXPECT_TRUE(w.findChild<QRadioButton *>("Option1")->isChecked());
    EXPECT_TRUE(w.findChild<QRadioButton *>("Option4")->isChecked());
    EXPECT_FALSE(a1->isVisibleTo(&w));
    EXPECT_FALSE(a2->isVisibleTo(&w));

    w.cmdSiguiente()->click();
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 1 de 3: Selección de Artículos");
    // A box of blanks, then an empty range: the first missing box is named and the step stays.
    option2->click();
    EXPECT_TRUE(a1->isVisibleTo(&w));
    a1->setText("   ");
    option3->click();
    EXPECT_FALSE(a1->isVisibleTo(&w));
    EXPECT_TRUE(a3->isVisibleTo(&w));
    guion.Responde(ui::vbOK).Responde(ui::vbOK);
    option2->click();
    w.cmdSiguiente()->click();
    EXPECT_EQ(w.focusWidget(), a1);
    option3->click();
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Mensajes(), (QStringList{"Falta especificar el artículo",
                                             "Falta especificar el artículo inicial del rango"}));
    EXPECT_EQ(guion.Ultima().titulo, "Asistente de Regularización de Stocks");
    EXPECT_EQ(w.PasoActual(), 2);
    EXPECT_EQ(w.PanelVisible()->objectName(), "Paso2");

    a2->setText("0000000001");
    a3->setText("00000000Z'");
    w.cmdSiguiente()->click();
    EXPECT_EQ(w.lblMensajePaso()->text(), "Paso 2 de 3: Selección de tipo de documento");
    w.findChild<QRadioButton *>("Option5")->click();
    w.cmdSiguiente()->click();
    EXPECT_EQ(w.cmdSiguiente()->text(), "Finalizar");
    const QStringList resumen = w.findChild<QTextEdit *>("txtResumenInformativo")->toPlainText().split('\n');
    EXPECT_EQ(resumen.value(0), QString(98, '-'));
    EXPECT_EQ(resumen.value(1), "   Esta es su configuración para la regularización de Stocks");
    EXPECT_EQ(resumen.value(4), " - Se regularizará del artículo 0000000001 al 00000000Z'");
    EXPECT_EQ(resumen.value(6), " - Se regularizará sobre Facturas");
    EXPECT_EQ(resumen.value(7), "   Cuentan también los albaranes sin facturar y los abonos de clientes.");
    EXPECT_TRUE(w.grab().save(test::artifactDir() + "/AsistenteRegularizacionStocks.png"));
    // Back to step 3 and on again: the summary is written anew.
    w.cmdAtras()->click();
    EXPECT_EQ(w.cmdSiguiente()->text(), "Siguiente >>");
    w.cmdSiguiente()->click();

    guion.Responde(ui::vbOK);
    w.cmdSiguiente()->click();
    EXPECT_EQ(guion.Ultima().texto, "El proceso de regularización se realizó correctamente");
    EXPECT_EQ(guion.Ultima().titulo, "Regularización de stocks");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(deArticulo("0000000001", "Stock").toDouble(), 29);
}

} // namespace
