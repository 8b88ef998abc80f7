// The article window driven as a user drives it.
#include "PruebaArticulos.h"

#include "data/companias/PlanContable.h"
#include "masters/marco/ImagenMaestro.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "session/inicio/EstadoSesion.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>

using namespace torvex;
using namespace torvex::masters;
using test::Anade;

namespace {

class Articulos : public test::PruebaArticulos
{
};

TEST_F(Articulos, UnArticuloCreadoEnLaVentanaSeLeeIgual)
{
    auto v = abre<MANTART>();
    lateral(*v, "NUEVA");
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), "0000000001");
    EXPECT_EQ(Caja(*v, "CCUENTADEVENTAS")->text(), "7000000001");
    EXPECT_EQ(Caja(*v, "CCUENTADECOMPRAS")->text(), "6000000001");
    EXPECT_TRUE(v->SSTab1()->isEnabled());

    // What the user types, box by box, and what the box shows once read back.
    const struct {
        int pestana;
        const char *caja, *tecleado, *leido;
    } cajas[] = {
        {0, "ICDESCRIPCION", "Tornillo de acero inoxidable para madera", "Tornillo de acero inoxidable para madera"},
        {0, "Text2", "PRV-77", "PRV-77"},
        {0, "CCODFAMILIA", "1", "0001"},
        {0, "CPRECIOMEDCOSTE", "12,5", "12,5"},
        {0, "CPRECULTCOMPRA", "1234,5", "1234,5"},
        {0, "CSTOCKMINIMO", "3", "3"},
        {0, "CSTOCKMAXIMO", "100", "100"},
        {0, "CSTOCK", "10", "10"},
        {0, "CTASAPUNTVERDE", "0,05", "0,05"},
        {0, "Text6", "10,456", "10,46"},
        {0, "Text5", "Pasillo 4", "Pasillo 4"},
        {0, "CPRECIOTPV", "15", "15"},
        {0, "CDTOTPV", "5", "5"},
        {1, "CDIASCADUCIDAD", "30", "30"},
        {1, "CDIASGARANTIA", "365", "365"},
        {1, "CCODFABRICANTE", "42", "0042"},
        {1, "CPROVEEDOR", "25", "0000000025"},
        {1, "txtReferenciaArticulo", "8412345678905", "8412345678905"},
        {1, "Text3", "Caja de 100", "Caja de 100"},
        {2, "CLIBRE1", "Color", "Color"},
        {2, "CCAMPOLIBREDES1", "Gris", "Gris"},
        {2, "CAPARTIRMES", "04", "04"},
    };
    Marca(*v, "CFACTURPERIODICA")->setChecked(true); // opens the periodic billing boxes
    for (const auto &c : cajas) {
        v->SSTab1()->setCurrentIndex(c.pestana);
        escribe(Caja(*v, c.caja), QString::fromUtf8(c.tecleado));
    }
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7"); // 10 - 3
    EXPECT_EQ(Caja(*v, "CDESCRIFABRICANTE")->text(), "Acme");
    EXPECT_EQ(Caja(*v, "CPROVEEDORNOMBRE")->text(), "Suministros Norte");
    v->findChild<QPlainTextEdit *>("Text1")->setPlainText("Cabeza hexagonal\nRosca completa");
    Lista(*v, "Combo1")->setCurrentIndex(3); // rates 1, 2, 3, then 7
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "7 - Tipo 7");
    Lista(*v, "cmbSimbologias")->setCurrentIndex(11);
    ui::FlexGrid *medidas = Rejilla(*v, "unidmedidas");
    for (const auto &[fila, texto] : {std::pair{1, "3"}, {3, "12"}, {5, "0,75"}, {6, "2,5"}})
        Teclea(medidas, fila, 1, QString::fromLatin1(texto));
    Teclea(Rejilla(*v, "vsFlexGrid3"), 1, 1, "25");
    Teclea(Rejilla(*v, "vsFlexGrid3"), 2, 2, "19,9");
    for (const char *m : {"CNUMEROSERIE", "CARTICULOOBSOLETO", "CARTICULPUBLICABLE", "Check1"})
        Marca(*v, m)->setChecked(true);
    v->findChild<QRadioButton *>("CFACPERFIJO_2")->setChecked(true);
    Lista(*v, "CFACTURARCADA")->setCurrentIndex(2);
    v->findChild<QLineEdit *>("CFECHAALTA")->setText("01/02/2026");

    lateral(*v, "GRABAR");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();
    EXPECT_EQ(Caja(*v, "ICCODIGO")->text(), ""); // stored, then cleared
    EXPECT_EQ(session::estado().ClaveBusqueda, "0000000001");

    v->SSTab1()->setCurrentIndex(0);
    LeeCodigo(*v, "1");
    for (const auto &c : cajas)
        EXPECT_EQ(Caja(*v, c.caja)->text(), QString::fromUtf8(c.leido)) << c.caja;
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7");
    EXPECT_EQ(Caja(*v, "CDESFAMILIA")->text(), Campo("0000000001", "DescripcionFamilia").toString());
    EXPECT_EQ(v->findChild<QPlainTextEdit *>("Text1")->toPlainText(), "Cabeza hexagonal\nRosca completa");
    EXPECT_EQ(Lista(*v, "Combo1")->currentText(), "7 - Tipo 7");
    EXPECT_EQ(Lista(*v, "cmbSimbologias")->currentText(), "10 - EAN 13");
    EXPECT_EQ(Lista(*v, "CFACTURARCADA")->currentText(), "3");
    EXPECT_EQ(Caja(*v, "CFECHAALTA")->text(), "01/02/2026");
    EXPECT_EQ(Caja(*v, "CFECHABAJA")->displayText(), "__/__/____");
    for (const auto &[fila, texto] : {std::pair{1, "3"}, {3, "12"}, {5, "0,75"}, {6, "2,5"}})
        EXPECT_EQ(medidas->TextMatrix(fila, 1), QString::fromLatin1(texto)) << fila;
    EXPECT_EQ(Rejilla(*v, "vsFlexGrid3")->TextMatrix(1, 1), "25");
    EXPECT_EQ(Rejilla(*v, "vsFlexGrid3")->TextMatrix(2, 2), "19,9");
    for (const char *m : {"CNUMEROSERIE", "CARTICULOOBSOLETO", "CARTICULPUBLICABLE", "CFACTURPERIODICA", "Check1"})
        EXPECT_TRUE(Marca(*v, m)->isChecked()) << m;
    for (const char *m : {"CCONTROLSTOCKNUM", "CSERVICIO", "CEXLUSIVOINTERNET"})
        EXPECT_FALSE(Marca(*v, m)->isChecked()) << m;
    EXPECT_TRUE(v->findChild<QRadioButton *>("CFACPERFIJO_2")->isChecked());
    EXPECT_TRUE(v->findChild<QRadioButton *>("CFACPERFIJO_2")->isEnabled());

    // As the record keeps it, for the other parts of the program.
    const QString c = QStringLiteral("0000000001");
    EXPECT_EQ(Campo(c, "TipoIVA").toString(), "7");
    EXPECT_EQ(Campo(c, "MedioCoste").toDouble(), 12.5);
    EXPECT_EQ(Campo(c, "UltCompra").toString(), "1234,5");
    EXPECT_EQ(Campo(c, "CampoNumeroLibre4").toDouble(), 10.46);
    EXPECT_EQ(Campo(c, "CuentaVentas").toDouble(), 7000000001.0);
    EXPECT_EQ(Campo(c, "ARTISIMBOLOGIACODIGOBARRAS").toString(), "10");
    EXPECT_EQ(Campo(c, "FacturaVariable").toString(), "1");
    EXPECT_EQ(Campo(c, "FacturaFijo").toString(), "0");
    EXPECT_EQ(Campo(c, "IniFactMesOrigen").toDouble(), 2);
    EXPECT_EQ(Campo(c, "FabricFecBaja").toString(), "__/__/____");
    EXPECT_EQ(Campo(c, "CampoTextoLibre2").toString(), "1");
    // The two ledger accounts went into the chart with their titles.
    for (const auto &[cuenta, titulo] : {std::pair{"7000000001", "Ventas Tornillo de acero inoxidable"},
                                         std::pair{"6000000001", "Compras Tornillo de acero inoxidabl"}}) {
        data::Rscta->setIndex("INDCTA");
        data::Rscta->Seek("=", {QString::fromLatin1(cuenta)});
        ASSERT_FALSE(data::Rscta->noMatch()) << cuenta;
        EXPECT_EQ(data::Rscta->value("titulodelacuenta").toString(), QString::fromUtf8(titulo));
    }
}

} // namespace

namespace {

// The price option of the company, the cost box the user changes, what it
// is changed to and the answer to the question (0: none must come).
struct CasoCoste {
    const char *opcion, *caja, *tecleado;
    int respuesta;
    double a, b, c; // prices of tariffs A, B and C afterwards
};

TEST_F(Articulos, LosPreciosDeTarifaSiguenAlCosteCambiado)
{
    // 25 %, 0 % and 33,333 % over a cost of 10.
    const CasoCoste casos[] = {
        {"03", "CPRECIOMEDCOSTE", "12", ui::vbYes, 15, 12, 16},   // 12 + 3,99996 rounded to cents
        {"03", "CPRECIOMEDCOSTE", "12", ui::vbNo, 12.5, 10, 13.33},
        {"03", "CPRECIOMEDCOSTE", "10,00", 0, 12.5, 10, 13.33},  // the same cost retyped
        {"03", "CPRECIOMEDCOSTE", "", 0, 12.5, 10, 13.33},
        {"03", "CPRECULTCOMPRA", "12", 0, 12.5, 10, 13.33},      // not the option's box
        {"01", "CPRECULTCOMPRA", "8", ui::vbYes, 10, 8, 10.67},
        {"02", "CPRECIOMEDCOSTE", "12", 0, 12.5, 10, 13.33},
        {"04", "CPRECULTCOMPRA", "12", 0, 12.5, 10, 13.33},
    };
    for (const CasoCoste &c : casos) {
        SCOPED_TRACE(std::string(c.opcion) + " " + c.caja + " " + c.tecleado);
        data::RsArticulosTabla->setIndex("ARTCODIGOINDICE");
        data::RsArticulosTabla->Seek("=", {"A1"});
        if (!data::RsArticulosTabla->noMatch())
            data::RsArticulosTabla->Delete();
        Articulo("A1", {{"MedioCoste", 10.0}, {"UltCompra", "10"}, {"TarifaPrecioVenta1", 25.0},
                        {"TarifaPrecioVenta2", 0.0}, {"TarifaPrecioVenta3", 33.333}, {"TarifaPrecioVenta7", 12.5},
                        {"TarifaPrecioVenta8", 10.0}, {"TarifaPrecioVenta9", 13.33}});
        FijaOpcionPrecios(QString::fromLatin1(c.opcion));
        dialogos.Limpia();
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        if (c.respuesta)
            dialogos.Responde(c.respuesta);
        escribe(Caja(*v, c.caja), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(dialogos.Peticiones().size(), c.respuesta ? 1 : 0);
        EXPECT_TRUE(dialogos.Errores().isEmpty());
        if (c.respuesta) {
            EXPECT_EQ(dialogos.Ultima().titulo, "TorVex.- Mantenimiento de Articulos");
        }
        ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 1)), c.a);
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 2)), c.b);
        EXPECT_EQ(ui::LeeNumero(t->TextMatrix(2, 3)), c.c);
        EXPECT_EQ(t->TextMatrix(1, 3), "33,333"); // percentages stay
        lateral(*v, "GRABAR");
        EXPECT_EQ(Campo("A1", "TarifaPrecioVenta9").toDouble(), c.c);
    }
}

TEST_F(Articulos, PorcentajeYPrecioDeUnaTarifaSeSiguen)
{
    Articulo("A1", {{"UltCompra", "10"}, {"MedioCoste", 4.0}});
    for (const char *opcion : {"01", "02"}) {
        SCOPED_TRACE(opcion);
        FijaOpcionPrecios(QString::fromLatin1(opcion));
        auto v = abre<MANTART>();
        LeeCodigo(*v, "A1");
        ui::FlexGrid *t = Rejilla(*v, "vsFlexGrid3");
        const bool siguen = QByteArray(opcion) == "01";
        Teclea(t, 1, 2, "25");
        EXPECT_EQ(t->TextMatrix(2, 2), siguen ? "12,5" : "0"); // 0 as stored
        // The thousands key types the decimal separator in a price.
        t->Select(2, 3);
        ASSERT_TRUE(t->EditCell());
        QTest::keyClicks(t->editorWidget(), "15.5");
        EXPECT_EQ(t->EditText(), "15,5");
        ASSERT_TRUE(t->commitEdit());
        EXPECT_EQ(t->TextMatrix(1, 3), siguen ? "55" : "0");
        EXPECT_EQ(t->Row(), 1); // back on the percentages
    }
}

TEST_F(Articulos, ElStockMovidoPorOtroProgramaSeConservaAlGrabar)
{
    Articulo("A1", {{"Stock", 15.0}});
    Stock("A1", "0001", 10, {{"CSTOCKULTIMAENTRADA", "02/01/2026"}, {"CSTOCKRESERVADO", 2.0}, {"CSTOCKPTESALIR", 1.0}});
    Stock("A1", "0002", 5);
    auto v = abre<MANTART>();
    LeeCodigo(*v, "A1");
    ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid2");
    ASSERT_EQ(g->Rows(), 6); // titles, four warehouses, total
    EXPECT_EQ(g->TextMatrix(1, 0), "0001");
    EXPECT_EQ(g->TextMatrix(1, 1), "10");
    EXPECT_EQ(g->TextMatrix(1, 2), "02/01/2026");
    EXPECT_EQ(g->TextMatrix(1, 5), "2"); // what is reserved
    EXPECT_EQ(g->TextMatrix(5, 0), "Total");
    EXPECT_EQ(g->TextMatrix(5, 1), "15,00");

    // Meanwhile a terminal sells 3 from 0001 and a purchase puts 1 into 0002.
    const auto mueve = [](const char *almacen, const char *cantidad) {
        QProcess otro;
        otro.start(QStringLiteral(TORVEX_MUEVE_STOCK_HELPER),
                   {"00001", "2026", "A1", QString::fromLatin1(almacen), QString::fromLatin1(cantidad)});
        ASSERT_TRUE(otro.waitForFinished(30000));
        ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    };
    mueve("0001", "-3");
    mueve("0002", "1");

    Teclea(g, 1, 1, "12");  // the user counts 2 more in 0001
    EXPECT_EQ(Caja(*v, "CSTOCK")->text(), "17");
    EXPECT_EQ(g->TextMatrix(5, 1), "17,00");
    Teclea(g, 1, 5, "4");   // and reserves 2 more
    Teclea(g, 3, 4, "6");   // 0003 has no row yet
    lateral(*v, "GRABAR");
    EXPECT_TRUE(dialogos.Mensajes().isEmpty()) << dialogos.Mensajes().join("|").toStdString();

    EXPECT_EQ(StockDe("A1", "0001"), 9);  // 10 - 3 + 2
    EXPECT_EQ(StockDe("A1", "0001", "CSTOCKRESERVADO"), 4);
    EXPECT_EQ(StockDe("A1", "0001", "CSTOCKPTESALIR"), 3);
    EXPECT_EQ(StockDe("A1", "0002"), 6);  // untouched by the save: the purchase stays
    EXPECT_EQ(StockDe("A1", "0003", "CSTOCKPTEENTRAR"), 6);
    EXPECT_EQ(StockDe("A1", "0003"), 0);
    EXPECT_EQ(StockDe("A1", "0004"), -999); // nothing changed there: no row written
    data::RsCSTOCK->Seek("=", {"A1", "0001"});
    EXPECT_EQ(data::RsCSTOCK->value("CSTOCKULTIMAENTRADA").toString(), "02/01/2026");
}

TEST_F(Articulos, StockPorAlmacenDeServiciosYSinCodigo)
{
    Articulo("S1", {{"TipoEsServicio", "1"}});
    Articulo("A1");
    Stock("A1", "0001", 5);
    Stock("A1", "0003", 7);
    Stock("S1", "0001", 9);
    auto v = abre<MANTART>();
    ui::FlexGrid *g = Rejilla(*v, "vsFlexGrid2");
    // No code: every warehouse, no figures, the total.
    ASSERT_EQ(g->Rows(), 6);
    EXPECT_EQ(g->TextMatrix(4, 0), "0004");
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    EXPECT_EQ(g->TextMatrix(5, 0), "Total");

    LeeCodigo(*v, "A1");
    EXPECT_EQ(g->TextMatrix(1, 1), "5");
    EXPECT_EQ(g->TextMatrix(3, 1), "7");
    EXPECT_EQ(g->TextDisplay(5, 1), "12,00");

    LeeCodigo(*v, "S1"); // a service moves no stock: nothing is listed
    for (int f = 1; f < g->Rows(); ++f)
        EXPECT_EQ(g->TextMatrix(f, 0), "") << f;
    EXPECT_FALSE(g->IsSubtotal(g->Rows() - 1));
    lateral(*v, "DATOS"); // still the service the table stands on
    EXPECT_EQ(g->TextMatrix(1, 0), "");
    Marca(*v, "CSERVICIO")->setChecked(false);
    LeeCodigo(*v, "A1");
    Teclea(g, 1, 1, "8");
    Marca(*v, "CSERVICIO")->setChecked(true); // saved as a service: no stock moves
    lateral(*v, "GRABAR");
    EXPECT_EQ(StockDe("A1", "0001"), 5);
    EXPECT_EQ(Campo("A1", "TipoEsServicio").toString(), "1");
}

TEST_F(Articulos, ExistenciasYStockDeVenta)
{
    auto v = abre<MANTART>();
    LeeCodigo(*v, "N1");
    escribe(Caja(*v, "CSTOCK"), "10");
    escribe(Caja(*v, "CSTOCKMINIMO"), "3");
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "7");
    Caja(*v, "CSTOCKMINIMO")->clear();
    EXPECT_EQ(Caja(*v, "CSTOCKMINIMO")->text(), "0");
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "10");
    escribe(Caja(*v, "CSTOCKMINIMO"), "12");
    EXPECT_EQ(Caja(*v, "CSTOCKVENTA")->text(), "-2");

    // Right-aligned boxes: the full stop types a comma, Enter shows two decimals.
    QLineEdit *coste = Caja(*v, "CPRECIOMEDCOSTE");
    coste->setFocus();
    QTest::keyClicks(coste, "1234.5");
    EXPECT_EQ(coste->text(), "1234,5");
    QTest::keyClick(coste, Qt::Key_Return);
    EXPECT_EQ(coste->text(), "1.234,50");
    QTest::qWait(0);
    EXPECT_NE(QApplication::focusWidget(), coste);
    escribe(Caja(*v, "CPRECIOTPV"), "0,5");
    EXPECT_EQ(Caja(*v, "CPRECIOTPV")->text(), ",50");
}

} // namespace
