// The article window on a company TORVEX itself created and holds open: the
// stock a new article's initial stock gives it, and a save after another
// workstation sold from it and changed its costs or its tariffs.
#include "data/CierraBases.h"
#include "data/companias/ControlStock.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Articulos.h"
#include "masters/articulos/MANTART.h"
#include "platform/dao/Database.h"
#include "platform/dao/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/principal/AperturaEmpresa.h"
#include "support/InstalacionDePrueba.h"
#include "support/PuestosALaVez.h"
#include "support/Espera.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace torvex;

namespace {

const char *const VariableOtroPuesto = "TORVEX_OTRO_PUESTO_DIR";
const char *const VariableArticulo = "TORVEX_OTRO_PUESTO_ARTICULO";
const char *const VariableCambios = "TORVEX_OTRO_PUESTO_CAMBIOS";
const QString PreguntaTarifas =
    QStringLiteral("El precio de la última compra ha variado. ¿Desea actualizar los precios de venta?");
const QString Rechazo = QStringLiteral("Otro puesto ha cambiado %1 de este artículo desde que se leyó aquí: el "
                                       "artículo no se ha grabado. Vuelva a leerlo antes de cambiarlo.");

// Sets the last purchase price (text) and tariff fields of the article, as
// "field=value" pairs, in one unit of work.
void CambiaArticulo(const QString &articulo, const QStringList &cambios)
{
    static const QRegularExpression campos(QStringLiteral("^(UltCompra|TarifaPrecioVenta([1-9]|1[0-2]))$"));
    dao::UnitOfWork u({data::BaseArticulos});
    for (const QString &cambio : cambios) {
        const QString campo = cambio.section(u'=', 0, 0);
        const QString valor = cambio.section(u'=', 1);
        ASSERT_TRUE(campos.match(campo).hasMatch()) << campo.toStdString();
        const QVariant v = campo == QLatin1String("UltCompra") ? QVariant(valor) : QVariant(valor.toDouble());
        data::BaseArticulos->Execute(QStringLiteral("UPDATE ArticulosTabla SET %1 = ? WHERE ArtCodigo = ?").arg(campo),
                                     {v, articulo});
    }
    u.commit();
}

// The installation with TORVEX holding the company open, the company opened
// here too as TORVEX's login and company opening do, and the article window
// shown as the user has it.
class ArticuloEnInstalacion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instalacion_.AbreTorvex();
        sesion().UsuarioActivo = instalacion_.usuario;
        sesion().EjercicioActivo = instalacion_.ejercicio;
        ASSERT_TRUE(FijaEmpresaActiva(instalacion_.empresa));
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        session::AperturaEmpresa::DeUnaEmpresa(instalacion_.empresa);
        test::alTerminar([] { data::CIERRABASES(); });
        v_ = std::make_unique<masters::MANTART>();
        v_->show();
        QApplication::setActiveWindow(v_.get());
        ASSERT_TRUE(torvex::test::EsperaActiva(v_.get()));
    }
    void TearDown() override { v_.reset(); }

    QLineEdit *caja(const char *nombre) const
    {
        auto *c = v_->findChild<QLineEdit *>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    // Typed key by key and left with Tab, as the user does.
    void escribe(const char *nombre, const QString &texto) const
    {
        QLineEdit *c = caja(nombre);
        c->setFocus();
        c->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    void lateral(const char *clave) const
    {
        v_->BarraLateral()->ClickItem(v_->BarraLateral()->FindItem(QString::fromLatin1(clave)));
    }
    // A tariff cell typed over and committed with Enter, as the user does.
    void tecleaTarifa(int fila, int col, const QString &texto) const
    {
        auto *g = v_->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid3"));
        ASSERT_NE(g, nullptr);
        v_->findChild<QTabWidget *>(QStringLiteral("SSTab2"))->setCurrentWidget(g);
        g->setFocus();
        g->Select(fila, col);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = g->editorWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_FALSE(g->isEditing());
    }
    // "&Nuevo", then a description, an initial stock of 10, a minimum of 2
    // and its costs, then "&Grabar": the code it was stored under.
    QString articuloNuevo()
    {
        lateral("NUEVA");
        const QString codigo = caja("ICCODIGO")->text();
        v_->SSTab1()->setCurrentIndex(0);
        escribe("ICDESCRIPCION", QStringLiteral("Tablero de pino"));
        escribe("Text6", QStringLiteral("10"));
        escribe("CSTOCKMINIMO", QStringLiteral("2"));
        escribe("CPRECIOMEDCOSTE", QStringLiteral("10"));
        // The company's tariffs follow the last purchase: they stay as they are.
        dialogos_.Limpia();
        dialogos_.Responde(ui::vbNo);
        escribe("CPRECULTCOMPRA", QStringLiteral("9"));
        lateral("GRABAR");
        EXPECT_EQ(dialogos_.Mensajes(), QStringList{PreguntaTarifas});
        dialogos_.Limpia();
        return codigo;
    }

    // What the files hold now, read afresh.
    static QVariant deArticulo(const QString &codigo, const char *campo)
    {
        dao::RecordsetRef rs = data::BaseArticulos->OpenRecordset(
            QStringLiteral("SELECT %1 FROM ArticulosTabla WHERE ArtCodigo = ?").arg(QLatin1String(campo)),
            dao::RecordsetType::Snapshot, dao::Params{codigo});
        const QVariant v = rs->eof() ? QVariant(QStringLiteral("(no está)")) : rs->value(0);
        rs->Close();
        return v;
    }
    // The article's rows, "warehouse=units", in warehouse order.
    static QStringList filasStock(const QString &codigo)
    {
        dao::RecordsetRef rs = data::BaseStocks->OpenRecordset(
            QStringLiteral("SELECT CSTOCKALMACEN, CSTOCKSTOCK FROM CSTOCK WHERE CSTOCKARTICULO = ? ORDER BY "
                           "CSTOCKALMACEN"),
            dao::RecordsetType::Snapshot, dao::Params{codigo});
        QStringList filas;
        for (; !rs->eof(); rs->MoveNext())
            filas << rs->value(0).toString() + u'=' + QString::number(rs->value(1).toDouble());
        rs->Close();
        return filas;
    }

    test::InstalacionDePrueba instalacion_;
    ui::DialogosGuion dialogos_;
    std::unique_ptr<masters::MANTART> v_;
};

// A new article's "Exist. Inicial" is its stock in the default warehouse from
// its first save; "Existencias" typed after it is what the warehouses add up
// to; a service moves no stock. The window shows the stock before it is saved.
TEST_F(ArticuloEnInstalacion, LaExistenciaInicialDeUnArticuloNuevoEsSuStockEnElAlmacenPorDefecto)
{
    const struct {
        const char *nombre, *inicial, *existencias, *minimo;
        bool servicio;
        const char *mostrado; // "Existencias" before saving
        QStringList filas;
        double stock, venta, inicialGuardada;
        const char *leido = nullptr; // read back, when not as before saving
    } casos[] = {
        {"la inicial", "10", nullptr, "2", false, "10", {"0001=10"}, 10, 8, 10},
        {"con decimales", "2,456", nullptr, nullptr, false, "2,46", {"0001=2.46"}, 2.46, 2.46, 2.46},
        {"existencias después", "7", "10", nullptr, false, "10", {"0001=10"}, 10, 10, 7},
        {"nada", nullptr, nullptr, "1", false, "0", {}, 0, -1, 0},
        // A new article's stock is blank until something moves it.
        {"un servicio", "5", nullptr, nullptr, true, "", {}, 0, 0, 5, "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        lateral("NUEVA");
        const QString codigo = caja("ICCODIGO")->text();
        v_->SSTab1()->setCurrentIndex(0);
        escribe("ICDESCRIPCION", QStringLiteral("Tablero"));
        if (c.servicio)
            v_->findChild<QCheckBox *>(QStringLiteral("CSERVICIO"))->click();
        for (const auto &[nombre, texto] : {std::pair{"Text6", c.inicial}, std::pair{"CSTOCK", c.existencias},
                                            std::pair{"CSTOCKMINIMO", c.minimo}})
            if (texto)
                escribe(nombre, QString::fromUtf8(texto));
        EXPECT_EQ(caja("CSTOCK")->text(), QString::fromLatin1(c.mostrado));
        lateral("GRABAR");
        EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(caja("ICCODIGO")->text(), ""); // stored, then cleared
        EXPECT_EQ(filasStock(codigo), c.filas);
        EXPECT_EQ(deArticulo(codigo, "Stock").toDouble(), c.stock);
        EXPECT_EQ(deArticulo(codigo, "StockVenta").toDouble(), c.venta);
        EXPECT_EQ(deArticulo(codigo, "CampoNumeroLibre4").toDouble(), c.inicialGuardada);
        // Read back, the window shows it so.
        escribe("ICCODIGO", codigo);
        EXPECT_EQ(caja("CSTOCK")->text(), QString::fromLatin1(c.leido ? c.leido : c.mostrado));
        lateral("DATOS");
        EXPECT_FALSE(v_->findChild<QCheckBox *>(QStringLiteral("CSERVICIO"))->isChecked()); // a new article's own
    }
    EXPECT_TRUE(dialogos_.Errores().isEmpty());
}

// A later change of the initial stock moves the default warehouse by the
// difference, on top of what the warehouse holds when the change is saved.
TEST_F(ArticuloEnInstalacion, CambiarLaExistenciaInicialMueveSoloLaDiferencia)
{
    const QString codigo = articuloNuevo();
    ASSERT_EQ(filasStock(codigo), QStringList{"0001=10"});
    const struct {
        const char *tecleado;
        double fila, inicial;
    } pasos[] = {
        {"12", 12, 12},
        {"12,00", 12, 12}, // the same figure again moves nothing
        {"9,5", 9.5, 9.5},
        {"", 0, 0},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.tecleado);
        escribe("ICCODIGO", codigo);
        escribe("Text6", QString::fromLatin1(p.tecleado));
        lateral("GRABAR");
        EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(filasStock(codigo), QStringList{QStringLiteral("0001=") + QString::number(p.fila)});
        EXPECT_EQ(deArticulo(codigo, "Stock").toDouble(), p.fila);
        EXPECT_EQ(deArticulo(codigo, "StockVenta").toDouble(), p.fila - 2);
        EXPECT_EQ(deArticulo(codigo, "CampoNumeroLibre4").toDouble(), p.inicial);
    }
}

// The till's price and discount of an article read back in the company's
// masks, whichever way they were stored: typed in the window, or written as
// plain numbers by another program.
TEST_F(ArticuloEnInstalacion, PrecioYDescuentoDeTPVSeLeenConLaMascaraDeLaEmpresa)
{
    const QString codigo = articuloNuevo();
    const struct {
        const char *como;
        std::function<void()> guarda;
        const char *precio, *descuento;
    } casos[] = {
        {"typed", [&] {
             escribe("ICCODIGO", codigo);
             escribe("CPRECIOTPV", QStringLiteral("1"));
             escribe("CDTOTPV", QStringLiteral("0"));
             lateral("GRABAR");
         }, "1,00", "0,00"},
        {"stored by another program", [&] {
             data::BaseArticulos->Execute(
                 QStringLiteral("UPDATE ArticulosTabla SET TPVPrecio = 1234.5, TPVDescuento = 7.25 WHERE ArtCodigo = ?"),
                 {codigo});
         }, "1.234,50", "7,25"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        c.guarda();
        EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'|').toStdString();
        lateral("DATOS");
        escribe("ICCODIGO", codigo);
        EXPECT_EQ(caja("CPRECIOTPV")->text(), QString::fromLatin1(c.precio));
        EXPECT_EQ(caja("CDTOTPV")->text(), QString::fromLatin1(c.descuento));
        lateral("DATOS");
    }
}

// A price with more decimals than the company's two: the article keeps it,
// and the user is told at once what every document bills for it and where
// the decimals are set up. A price the company can bill says nothing.
TEST_F(ArticuloEnInstalacion, UnPrecioConMasDecimalesQueLaEmpresaSeAvisaAlTeclearlo)
{
    const QString codigo = articuloNuevo();
    escribe("ICCODIGO", codigo);
    const QString aviso = QStringLiteral(
        "Los precios de la empresa llevan 2 decimales: los documentos cobrarán este precio a %1.\n\nPara cobrar "
        "precios con más decimales (0,125), ponga 3 en «Decimales en Precio»: TORVEX, Archivo → Empresas, pestaña "
        "Propiedades.");
    const struct {
        const char *donde, *tecleado, *cobrado; // cobrado "": nothing said
    } casos[] = {
        {"tarifa", "0,125", "0,13"}, {"tarifa", "12,5", ""},  {"tarifa", "1000,004", "1.000,00"},
        {"TPV", "0,125", "0,13"},    {"TPV", "3,10", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.donde) + " " + c.tecleado);
        const QString tecleado = QString::fromLatin1(c.tecleado);
        QStringList esperados;
        if (*c.cobrado) {
            dialogos_.Responde(ui::vbOK);
            esperados << aviso.arg(QString::fromLatin1(c.cobrado));
        }
        if (QByteArray(c.donde) == "TPV")
            escribe("CPRECIOTPV", tecleado);
        else
            tecleaTarifa(2, 1, tecleado);
        EXPECT_EQ(dialogos_.Mensajes(), esperados);
        dialogos_.Limpia();
    }
    // The tariff keeps the figure typed: it is the documents that round it.
    tecleaTarifa(2, 1, QStringLiteral("0,125"));
    dialogos_.Limpia();
    lateral("GRABAR");
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(deArticulo(codigo, "TarifaPrecioVenta7").toDouble(), 0.125);
}

// The other workstation, on the installation's company: run only by the
// tests of ArticuloEnInstalacion, in a process of its own.
class ArticuloEnOtroPuesto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString carpeta = qEnvironmentVariable(VariableOtroPuesto);
        if (carpeta.isEmpty())
            GTEST_SKIP() << "run by ArticuloEnInstalacion's tests as their other workstation";
        qputenv("TORVEX_DIR", carpeta.toLocal8Bit());
        ASSERT_TRUE(FijaEmpresaActiva(QStringLiteral("00001")));
        sesion().EjercicioActivo = QStringLiteral("2026");
    }
};

// It sells 3 units of the article from the default warehouse and a purchase
// changes the article's costs, each in its own unit of work, as another
// program does.
TEST_F(ArticuloEnOtroPuesto, VendeTresYCambiaLosCostes)
{
    const QString articulo = qEnvironmentVariable(VariableArticulo);
    data::AbreBDStocks();
    data::AbreBDArticulos();
    try {
        dao::UnitOfWork u({data::BaseStocks, data::BaseArticulos});
        data::CambioStock venta;
        venta.articulo = articulo;
        venta.almacen = QStringLiteral("0001");
        venta.stock = -3;
        data::AplicaCambioStock(venta);
        data::ActualizaStockArticulo(articulo);
        data::BaseArticulos->Execute(
            QStringLiteral("UPDATE ArticulosTabla SET MedioCoste = 12, UltCompra = '11,5' WHERE ArtCodigo = ?"),
            {articulo});
        u.commit();
    } catch (const dao::Error &e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    data::CIERRABASES();
}

// The article read here, then sold from and re-costed by another
// workstation, then saved here with one change: the save keeps the stock the
// warehouses hold and the costs stored now, and moves only what the user
// changed. A cost the user changed over one that changed meanwhile is
// refused, and nothing is stored.
TEST_F(ArticuloEnInstalacion, GrabarTrasOtroPuestoDejaElStockYLosCostesGuardados)
{
    const struct {
        const char *nombre, *caja, *tecleado;
        const char *cambiado; // what the refusal names; nullptr: stored
        double fila, venta, medio;
        const char *ultima;
        double inicial;
    } casos[] = {
        {"la descripción", "ICDESCRIPCION", "Tablero de roble", nullptr, 7, 5, 12, "11,5", 10},
        {"el mínimo", "CSTOCKMINIMO", "4", nullptr, 7, 3, 12, "11,5", 10},
        {"la existencia inicial", "Text6", "12", nullptr, 9, 7, 12, "11,5", 12},
        // The window showed 10: the user adds 5 to what the warehouse holds now.
        {"las existencias", "CSTOCK", "15", nullptr, 12, 10, 12, "11,5", 10},
        {"el precio medio", "CPRECIOMEDCOSTE", "20", "el precio medio de coste", 7, 5, 12, "11,5", 10},
        {"la última compra", "CPRECULTCOMPRA", "8", "el precio de la última compra", 7, 5, 12, "11,5", 10},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString codigo = articuloNuevo();
        escribe("ICCODIGO", codigo);
        ASSERT_EQ(caja("CSTOCK")->text(), "10");
        test::PuestosALaVez("ArticuloEnOtroPuesto.VendeTresYCambiaLosCostes", QString::fromLatin1(VariableOtroPuesto),
                            {{{QString::fromLatin1(VariableArticulo), codigo}}});
        ASSERT_EQ(filasStock(codigo), QStringList{"0001=7"});

        // A new last purchase price asks about the tariffs first.
        const bool pregunta = c.caja == QLatin1String("CPRECULTCOMPRA");
        QStringList mensajes;
        if (pregunta) {
            dialogos_.Responde(ui::vbNo);
            mensajes << PreguntaTarifas;
        }
        if (c.cambiado) {
            dialogos_.Responde(ui::vbOK);
            mensajes << Rechazo.arg(QString::fromUtf8(c.cambiado));
        }
        escribe(c.caja, QString::fromUtf8(c.tecleado));
        lateral("GRABAR");
        EXPECT_EQ(dialogos_.Mensajes(), mensajes);
        dialogos_.Limpia();
        const QString descripcion = deArticulo(codigo, "Descripcion").toString();
        if (c.cambiado) {
            EXPECT_EQ(caja("ICCODIGO")->text(), codigo); // the window keeps what the user typed
            lateral("DATOS");
        }
        EXPECT_EQ(descripcion, c.caja == QLatin1String("ICDESCRIPCION") ? "Tablero de roble" : "Tablero de pino");
        EXPECT_EQ(filasStock(codigo), QStringList{QStringLiteral("0001=") + QString::number(c.fila)});
        EXPECT_EQ(deArticulo(codigo, "Stock").toDouble(), c.fila);
        EXPECT_EQ(deArticulo(codigo, "StockVenta").toDouble(), c.venta);
        EXPECT_EQ(deArticulo(codigo, "MedioCoste").toDouble(), c.medio);
        EXPECT_EQ(deArticulo(codigo, "UltCompra").toString(), QString::fromLatin1(c.ultima));
        EXPECT_EQ(deArticulo(codigo, "CampoNumeroLibre4").toDouble(), c.inicial);
    }
    EXPECT_TRUE(dialogos_.Errores().isEmpty());
}

// Its purchase or its article window: the changes it is given, in one unit
// of work.
TEST_F(ArticuloEnOtroPuesto, CambiaLasTarifas)
{
    data::AbreBDArticulos();
    try {
        CambiaArticulo(qEnvironmentVariable(VariableArticulo),
                       qEnvironmentVariable(VariableCambios).split(u';', Qt::SkipEmptyParts));
    } catch (const dao::Error &e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    data::CIERRABASES();
}

// The article read here with its tariffs, then changed by another
// workstation, then saved here: a tariff cell the user did not change keeps
// what is stored now; one the user changed is stored unless another
// workstation changed it meanwhile, and then nothing is stored. The company's
// tariffs follow the last purchase price: a percentage typed gives its price
// over the cost shown, a price its percentage.
TEST_F(ArticuloEnInstalacion, GrabarTrasOtroPuestoDejaLasTarifasGuardadas)
{
    // Cost 5; tariff A 50 % and 7,50; F 100 % and 10,00; the others none.
    const QStringList leidas{"UltCompra=5",          "TarifaPrecioVenta1=50",  "TarifaPrecioVenta6=100",
                             "TarifaPrecioVenta7=7.5", "TarifaPrecioVenta12=10"};
    // A purchase at 8 moves tariff A's price through its margin.
    const char *const compra = "UltCompra=8;TarifaPrecioVenta7=12";
    const struct {
        const char *nombre;
        const char *otro; // what the other workstation changes; nullptr: it does not run
        int fila, col;    // the tariff cell typed; 0: the description instead
        const char *tecleado;
        const char *cambiado; // what the refusal names; nullptr: stored
        const char *ultima;
        double porcentajeA, precioA, porcentajeF, precioF;
    } casos[] = {
        {"la descripción tras la compra", compra, 0, 0, "Tablero de roble", nullptr, "8", 50, 12, 100, 10},
        {"el precio A tras la compra", compra, 2, 1, "9", "el precio de la tarifa A", "8", 50, 12, 100, 10},
        {"el precio A sin otro cambio", nullptr, 2, 1, "9", nullptr, "5", 80, 9, 100, 10},
        {"el porcentaje A sin otro cambio", nullptr, 1, 1, "60", nullptr, "5", 60, 8, 100, 10},
        {"el porcentaje A tras otro puesto", "TarifaPrecioVenta1=40", 1, 1, "60", "el porcentaje de la tarifa A", "5",
         40, 7.5, 100, 10},
        // Another tariff than the one the purchase moved: stored, and A stays.
        {"el porcentaje F tras la compra", compra, 1, 6, "50", nullptr, "8", 50, 12, 50, 7.5},
        {"el precio F tras otro puesto", "TarifaPrecioVenta12=14", 2, 6, "11", "el precio de la tarifa F", "5", 50,
         7.5, 100, 14},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString codigo = articuloNuevo();
        CambiaArticulo(codigo, leidas);
        escribe("ICCODIGO", codigo);
        ASSERT_EQ(caja("CPRECULTCOMPRA")->text(), "5");
        if (c.otro)
            test::PuestosALaVez("ArticuloEnOtroPuesto.CambiaLasTarifas", QString::fromLatin1(VariableOtroPuesto),
                                {{{QString::fromLatin1(VariableArticulo), codigo},
                                  {QString::fromLatin1(VariableCambios), QString::fromLatin1(c.otro)}}});

        QStringList mensajes;
        if (c.cambiado) {
            dialogos_.Responde(ui::vbOK);
            mensajes << Rechazo.arg(QString::fromUtf8(c.cambiado));
        }
        if (c.fila)
            tecleaTarifa(c.fila, c.col, QString::fromLatin1(c.tecleado));
        else
            escribe("ICDESCRIPCION", QString::fromUtf8(c.tecleado));
        lateral("GRABAR");
        EXPECT_EQ(dialogos_.Mensajes(), mensajes);
        dialogos_.Limpia();
        if (c.cambiado) {
            EXPECT_EQ(caja("ICCODIGO")->text(), codigo); // the window keeps what the user typed
            lateral("DATOS");
        }
        EXPECT_EQ(deArticulo(codigo, "Descripcion").toString(), c.fila ? "Tablero de pino" : "Tablero de roble");
        EXPECT_EQ(deArticulo(codigo, "UltCompra").toString(), QString::fromLatin1(c.ultima));
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta1").toDouble(), c.porcentajeA);
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta7").toDouble(), c.precioA);
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta6").toDouble(), c.porcentajeF);
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta12").toDouble(), c.precioF);
        // The tariffs nobody has are still none.
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta3").toDouble(), 0);
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta9").toDouble(), 0);
    }
    EXPECT_TRUE(dialogos_.Errores().isEmpty());
}

} // namespace

// A new article's tariff-A price typed after its last purchase price is what
// its first save stores, whether the user let the cost reprice the tariffs
// or not, and whether the cell was left with Enter or was still being typed
// in when Alt+G saved.
TEST_F(ArticuloEnInstalacion, UnPrecioTecleadoTrasLaUltimaCompraSeGrabaEnElArticuloNuevo)
{
    const struct {
        const char *nombre;
        int respuesta;
        bool conEnter;
        double precioB; // what the cost left in tariff B
    } casos[] = {
        {"sin repreciar, con Enter", ui::vbNo, true, 0},
        {"sin repreciar, aún tecleando", ui::vbNo, false, 0},
        {"repreciadas por el coste, aún tecleando", ui::vbYes, false, 9},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        lateral("NUEVA");
        const QString codigo = caja("ICCODIGO")->text();
        v_->SSTab1()->setCurrentIndex(0);
        escribe("ICDESCRIPCION", QStringLiteral("Tablero de pino"));
        dialogos_.Limpia();
        dialogos_.Responde(c.respuesta);
        escribe("CPRECULTCOMPRA", QStringLiteral("9"));
        EXPECT_EQ(dialogos_.Mensajes(), QStringList{PreguntaTarifas});
        dialogos_.Limpia();
        if (c.conEnter) {
            tecleaTarifa(2, 1, QStringLiteral("12,5"));
            lateral("GRABAR");
        } else {
            auto *g = v_->findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid3"));
            v_->findChild<QTabWidget *>(QStringLiteral("SSTab2"))->setCurrentWidget(g);
            g->setFocus();
            g->Select(2, 1);
            QTest::keyClick(g, Qt::Key_F2);
            QWidget *editor = g->editorWidget();
            ASSERT_NE(editor, nullptr);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "12,5");
            QTest::keyClick(editor, Qt::Key_G, Qt::AltModifier);
        }
        EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'|').toStdString();
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta7").toDouble(), 12.5);
        EXPECT_EQ(deArticulo(codigo, "TarifaPrecioVenta8").toDouble(), c.precioB);
        EXPECT_EQ(deArticulo(codigo, "UltCompra").toString(), "9");
        dialogos_.Limpia();
    }
}


// The boxes of the card are typed one after another with Enter, in the order
// the window shows them: after the last purchase price come the till's
// price and discount and the green-dot fee, then the stock boxes down to the
// initial stock (the stock for sale is worked out, not typed). What the user
// typed, so, is what the first save stores, where the window showed it.
TEST_F(ArticuloEnInstalacion, LoTecleadoConIntroTrasLaUltimaCompraSeGrabaDondeSeVe)
{
    lateral("NUEVA");
    const QString codigo = caja("ICCODIGO")->text();
    v_->SSTab1()->setCurrentIndex(0);
    escribe("ICDESCRIPCION", QStringLiteral("Tablero de pino"));
    QLineEdit *ultima = caja("CPRECULTCOMPRA");
    ultima->setFocus();
    const struct {
        const char *caja, *tecleado;
    } pasos[] = {
        {"CPRECULTCOMPRA", "9"}, {"CPRECIOTPV", "12,5"}, {"CDTOTPV", ""},      {"CTASAPUNTVERDE", ""},
        {"CSTOCKMINIMO", "2"},   {"CSTOCKMAXIMO", "40"}, {"CSTOCK", ""},       {"Text6", "10"},
    };
    dialogos_.Limpia();
    dialogos_.Responde(ui::vbNo); // the tariffs stay as they are
    for (const auto &p : pasos) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        ASSERT_EQ(foco->objectName().toStdString(), p.caja) << "where the user types " << p.tecleado;
        QTest::keyClicks(foco, QString::fromLatin1(p.tecleado));
        QTest::keyClick(foco, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialogos_.Mensajes(), QStringList{PreguntaTarifas});
    dialogos_.Limpia();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(dialogos_.Mensajes().isEmpty()) << dialogos_.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(deArticulo(codigo, "UltCompra").toString(), "9");
    EXPECT_EQ(deArticulo(codigo, "TPVPrecio").toDouble(), 12.5);
    EXPECT_EQ(deArticulo(codigo, "StockMin").toDouble(), 2);
    EXPECT_EQ(deArticulo(codigo, "StockMax").toDouble(), 40);
    EXPECT_EQ(deArticulo(codigo, "CampoNumeroLibre4").toDouble(), 10);
    EXPECT_EQ(filasStock(codigo), QStringList{"0001=10"});
    EXPECT_TRUE(dialogos_.Errores().isEmpty());
}
