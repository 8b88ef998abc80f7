// What a new user of a company TORVEX made and holds open sets up in the
// office before the first expense and the first periodic invoice: the
// expense window comes with the usual operations, or says where to make
// one, and a customer's periodic items take an article by its code.

#include "data/Filas.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/TiposOperaciones.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "masters/clientes/Clientes.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/grid/FlexGrid.h"
#include "session/busqueda/LISEM.h"
#include "session/inicio/EstadoSesion.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/BusquedaDePrueba.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/TecleoEnRejilla.h"
#include "support/Espera.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace torvex;
using namespace torvex::test;
using E = finance::EntradaGastos;

namespace {

QStringList filas(const dao::DatabaseRef &base, const char *sql, const dao::Params &p = {})
{
    QStringList out;
    dao::RecordsetRef rs = base->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i).toString();
        out << f.join(u' ');
    }
    rs->Close();
    return out;
}

// The company as the README's first steps leave it, opened in this process
// beside the TORVEX that holds its files, on 19/12/2026.
class OficinaNueva : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        alTerminar([] { FijaAhora(QDateTime()); });
        instalacion.AbreTorvex();
        instalacion.AbreEnEsteProceso();
        session::leelongi();
    }

    std::unique_ptr<finance::GASTOS> abreGastos()
    {
        auto w = std::make_unique<finance::GASTOS>(nullptr, QDate(2026, 12, 19));
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(torvex::test::EsperaActiva(w.get()));
        return w;
    }

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

} // namespace

// With VAT at 21 % (its accounts stored by the company window), 10 % and
// 4 % (none yet), 21 % with the equivalence surcharge of 5,2 % and a
// withholding of 15 %, the expense window opens with an expense of each
// rate, alone and with the withholding, posting to the accounts the
// company's chart has or is given (the VAT of the surcharge rate where a
// purchase at 21 % posts it, the surcharge to its own input account);
// expenses typed with them by their codes are posted, balanced. A company
// that has operations keeps them as they are.
TEST_F(OficinaNueva, LaVentanaDeGastosTraeLasOperacionesHabituales)
{
    IvaGeneralConSusCuentas(instalacion.empresa);
    const struct {
        const char *codigo, *descripcion;
        double tipo, recargo;
    } tipos[] = {{"2", "Reducido", 10, 0}, {"3", "Superreducido", 4, 0}, {"4", "General con recargo", 21, 5.2},
                 {"11", "Profesionales", 15, 0}};
    for (const auto &t : tipos)
        data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QString::fromLatin1(t.codigo)}, [&] {
            data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(t.codigo));
            data::RsIVATAB->setValue("DescIVA", QString::fromLatin1(t.descripcion));
            data::RsIVATAB->setValue("TipoIVA", t.tipo);
            data::RsIVATAB->setValue("RecaIVA", t.recargo);
        });
    data::EditaOAnadeFila(data::RsProveedoresTabla, "ProvCodigoIndice", {QStringLiteral("0000000012")}, [] {
        data::RsProveedoresTabla->setValue("ProvCodigo", QStringLiteral("0000000012"));
        data::RsProveedoresTabla->setValue("ProvNombre", QStringLiteral("Gestoría Ruiz"));
        data::RsProveedoresTabla->setValue("ProvCuentaPGC", 4100000012.0);
    });
    ASSERT_TRUE(filas(data::BaseTiposOperaciones, "SELECT TIPOSCODIGO FROM TIPOSGTS").isEmpty());

    auto w = abreGastos();
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(filas(data::BaseTiposOperaciones, "SELECT TIPOSCODIGO, TIPOSDESCRI FROM TIPOSGTS ORDER BY 1")
                  .join(u'|')
                  .toStdString(),
              "0001 Gasto IVA 21 %|0002 Gasto IVA 10 %|0003 Gasto IVA 4 %|0004 Gasto IVA 21 % R.E. 5,2 %|"
              "0111 Gasto IVA 21 % retención 15 %|0211 Gasto IVA 10 % retención 15 %|"
              "0311 Gasto IVA 4 % retención 15 %|0411 Gasto IVA 21 % R.E. 5,2 % ret. 15 %");
    EXPECT_EQ(filas(data::BaseTiposOperaciones,
                    "SELECT TIPOSOPCODIGO, TIPOSOPLINEA, TIPOSOPTIPO, TIPOSOPCUENTA, TIPOSOPDEBHAB FROM TIPOSGTSOP "
                    "WHERE TIPOSOPCODIGO IN ('0002', '0004', '0111') ORDER BY 1, 2")
                  .join(u'|')
                  .toStdString(),
              "0002 1 Base 6290000000 Debe|0002 2 Cta_IVA 4720000010 Debe|0002 3 Total 410 Haber|"
              "0004 1 Base 6290000000 Debe|0004 2 Cta_IVA 4720000021 Debe|0004 3 Cta_Recargo 4720000052 Debe|"
              "0004 4 Total 410 Haber|"
              "0111 1 Base 6290000000 Debe|0111 2 Cta_IVA 4720000021 Debe|0111 3 Cta_IRPF 4751000015 Haber|"
              "0111 4 Total 410 Haber");
    // The accounts the operations name are in the chart, to post to.
    EXPECT_EQ(filas(data::BasePlanContable,
                    "SELECT numcuenta FROM cta WHERE numcuenta IN ('6290000000', '4720000004', '4720000010', "
                    "'4720000021', '4720000052', '4751000015') ORDER BY 1")
                  .join(u'|')
                  .toStdString(),
              "4720000004|4720000010|4720000021|4720000052|4751000015|6290000000");

    // The adviser's fee with its withholding, and goods for the shop with
    // the surcharge: each operation typed by its code.
    ui::FlexGrid &g = *w->Grid1();
    const struct {
        const char *tipo, *iva, *irpf, *operacion, *descripcion, *asiento;
    } gastos[] = {
        {"111", "01", "11", "0111", "Gasto IVA 21 % retención 15 %",
         "6290000000 D 100|4720000021 D 21|4751000015 H 15|4100000012 H 106"},
        {"4", "04", "", "0004", "Gasto IVA 21 % R.E. 5,2 %",
         "6290000000 D 100|4720000021 D 21|4720000052 D 5.2|4100000012 H 126.2"},
    };
    for (const auto &c : gastos) {
        SCOPED_TRACE(c.operacion);
        const std::pair<int, const char *> celdas[] = {{E::ColTipo, c.tipo}, {E::ColProveedor, "0000000012"},
                                                       {E::ColBase, "100"},  {E::ColIva, c.iva},
                                                       {E::ColIrpf, c.irpf}};
        for (const auto &[col, texto] : celdas)
            if (*texto)
                test::TecleaEnRejilla(g, 1, col, QString::fromLatin1(texto));
        EXPECT_EQ(g.TextMatrix(1, E::ColTipo).toStdString(), c.operacion);
        EXPECT_EQ(g.TextMatrix(1, E::ColDescripcion).toStdString(), c.descripcion);
        const QString asiento = g.TextMatrix(1, E::ColAsiento);
        g.setFocus();
        g.Select(1, E::ColGrabar);
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
        // Each line's account, side and euros.
        EXPECT_EQ(filas(data::BaseApuntes,
                        "SELECT CuentaAsiento, CASE WHEN DebeAsiento > 0 THEN 'D' ELSE 'H' END, Moneda FROM "
                        "lineaapunte WHERE NumeroAsiento = ? ORDER BY NumeroLinea",
                        {asiento})
                      .join(u'|')
                      .toStdString(),
                  c.asiento);
    }

    // A company with operations keeps them: one deleted is not made again.
    w.reset();
    ASSERT_TRUE(finance::BorraOperacion(QStringLiteral("0002")));
    w = abreGastos();
    EXPECT_EQ(filas(data::BaseTiposOperaciones, "SELECT COUNT(*), SUM(TIPOSCODIGO = '0002') FROM TIPOSGTS"),
              QStringList{"7 0"});
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// With no VAT rate yet there is nothing to make the usual operations of:
// the list of operations says so and where to make one, instead of
// showing nothing; a code typed is offered to be made as before.
TEST_F(OficinaNueva, SinOperacionesLaListaDiceDondeCrearlas)
{
    auto w = abreGastos();
    ASSERT_TRUE(filas(data::BaseTiposOperaciones, "SELECT TIPOSCODIGO FROM TIPOSGTS").isEmpty());
    ui::FlexGrid &g = *w->Grid1();
    g.setFocus();
    g.Select(1, E::ColLupa);
    guion.Responde(ui::vbOK);
    // An empty list shown instead would wait for the user: it is closed.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<session::LISEM *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "an empty list of operations";
            d->close();
        }
    });
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"Todavía no hay ninguna operación de gasto. Escriba un código nuevo en la columna «Tipo» y "
                          "acepte crearla, o créela con «Operaciones» en la barra de esta ventana. Las operaciones "
                          "habituales (un gasto de cada tipo de IVA, con y sin retención) se crean solas al abrir esta "
                          "ventana cuando la empresa tiene tipos de IVA (Archivo → Datos Tributación → Tipos "
                          "IVA/IGIC)."});
    guion.Limpia();
    guion.Responde(ui::vbNo);
    test::TecleaEnRejilla(g, 1, E::ColTipo, QStringLiteral("1"));
    EXPECT_EQ(guion.Mensajes(),
              QStringList{"Esta operación no existe en la base de datos. ¿Desea crearla ahora?"});
    EXPECT_EQ(g.TextMatrix(1, E::ColTipo), "");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

// The periodic items of a customer take an article by its code as every
// document grid does: "3" is the article 0000000003, whose item is
// proposed at once; a text that is no article's code opens the articles'
// search, and closing it without a choice leaves the cell empty. The
// headings say what the kind, the period and the first month are, and the
// items are stored as typed.
TEST_F(OficinaNueva, LosConceptosPeriodicosTomanElArticuloPorSuCodigo)
{
    data::EditaOAnadeFila(data::RsArticulosTabla, "ArtCodigoIndice", {QStringLiteral("0000000003")}, [] {
        for (const auto &[campo, valor] : {std::pair<const char *, QVariant>{"ArtCodigo", QStringLiteral("0000000003")},
                                           {"Descripcion", QStringLiteral("Mantenimiento mensual")},
                                           {"TipoIVA", QStringLiteral("1")},
                                           {"FacturaFijo", QStringLiteral("1")},
                                           {"FacturaMesOrigen", QStringLiteral("2")},
                                           {"IniFactMesOrigen", 0.0},
                                           {"TarifaPrecioVenta7", 30.0}})
            data::RsArticulosTabla->setValue(QLatin1String(campo), valor);
    });
    masters::Clientes v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(torvex::test::EsperaActiva(&v));
    QLineEdit *codigo = v.Caja(QStringLiteral("Text49"));
    codigo->setFocus();
    QTest::keyClicks(codigo, QStringLiteral("1"));
    QTest::keyClick(codigo, Qt::Key_Tab);
    ASSERT_EQ(codigo->text(), QStringLiteral("0000000001")) << guion.Mensajes().join(u'|').toStdString();
    QTabBar *pestanas = v.SSTab1()->tabBar();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(3).center());
    ui::FlexGrid &g = *v.vsFlexGrid(3);
    ASSERT_EQ(v.SSTab1()->currentWidget(), g.parentWidget());

    // Words the user reads whole over their columns.
    for (const auto &[col, titulo] : {std::pair{5, "Tipo"}, {6, "Periodo"}, {7, "Mes inicial"}}) {
        EXPECT_EQ(g.TextMatrix(0, col).toStdString(), titulo);
        EXPECT_LE(g.horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromUtf8(titulo)) + 7,
                  g.horizontalHeader()->sectionSize(col))
            << titulo;
    }

    const auto fila = [&g](int f) {
        QStringList t;
        for (int c = 0; c <= 9; ++c)
            t << g.TextMatrix(f, c);
        return t.join(u'|').toStdString();
    };
    test::TecleaEnRejilla(g, 1, 0, QStringLiteral("3"));
    EXPECT_EQ(fila(1), "0000000003|Mantenimiento mensual|19/12/2026|||F|01|02|1|30");
    EXPECT_EQ(g.Col(), 3) << "on to the next due date";
    test::TecleaEnRejilla(g, 1, 3, QStringLiteral("31012027"));
    EXPECT_EQ(g.TextMatrix(1, 3), "31/01/2027");

    // Typed by what it is not: the search opens, and its choice is proposed.
    enLaBusqueda([](session::LISEM &d) { eligeEnColumna(d, 1, QStringLiteral("Mantenimiento mensual")); });
    test::TecleaEnRejilla(g, 2, 0, QStringLiteral("mant"));
    QApplication::setActiveWindow(&v);
    EXPECT_EQ(fila(2), "0000000003|Mantenimiento mensual|19/12/2026|||F|01|02|1|30");
    enLaBusqueda([](session::LISEM &d) { d.close(); });
    test::TecleaEnRejilla(g, 3, 0, QStringLiteral("77"));
    QApplication::setActiveWindow(&v);
    EXPECT_EQ(fila(3), "|||||||||");

    QTest::keyClick(&v, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(filas(data::BaseClientes, "SELECT clientescylineas, clientescycarticulo, clientescycfecvcto, "
                                        "clientescycPE, clientescycunidades, clientescycprecio FROM clientescycTabla "
                                        "WHERE clientescyccliente = '0000000001' ORDER BY 1")
                  .join(u'|')
                  .toStdString(),
              "1 0000000003 31/01/2027 01 1 30|2 0000000003 01/01/100 01 1 30");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}
