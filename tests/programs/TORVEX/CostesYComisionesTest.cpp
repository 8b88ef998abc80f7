// What an office's margins and commissions come to on a company TORVEX made
// and holds open, valued at the average cost: two purchases of 100 units at
// 6,00 and at 7,00 typed in the purchase window give every reader of the
// article's cost 6,50 (the article window, the margins panel, the
// commission rows, the commissions window, the customer's and the
// article's statistics, the printed inventory); and a month of invoices, one
// with a general discount, and a credit note, gives the representative 5 %
// of the net sales in the window, its printed listing and its recalculation.
#include "documents/VentanaDePrueba.h"

#include "data/CierraBases.h"
#include "data/companias/Comisiones.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Facturas.h"
#include "documents/compras/InstalacionCompras.h"
#include "finance/periodica/GeneracionPeriodica.h"
#include "finance/periodica/Vencimientos.h"
#include "masters/articulos/MANTART.h"
#include "masters/clientes/Clientes.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/representantes/ComiRepresent.h"
#include "masters/representantes/FichaRepresentante.h"
#include "masters/representantes/Representantes.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "reports/dialogo/LISTA.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/inicio/EstadoSesion.h"
#include "session/principal/AperturaEmpresa.h"
#include "support/ConexionesDePrueba.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/InstalacionDePrueba.h"
#include "support/TextoPdf.h"
#include "support/VentanasDePrueba.h"
#include "PasosDeTorvex.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QTabWidget>

#include <memory>
#include <tuple>

using namespace torvex;
using namespace torvex::test;

namespace {

QVariantList fila(const dao::DatabaseRef &base, const char *sql, const dao::Params &p = {})
{
    QVariantList f;
    dao::RecordsetRef rs = base->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot, p);
    if (!rs->eof())
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i);
    rs->Close();
    return f;
}

// The cells of a row of a grid as shown, columns 1 to 4.
std::string celdas(ui::FlexGrid &g, int f)
{
    QStringList l;
    for (int c = 1; c <= 4; ++c)
        l << g.TextDisplay(f, c);
    return l.join(u'|').toStdString();
}

// The company as the README's first steps leave it, opened in this process
// beside the TORVEX that holds its files, valued at the average cost as its
// window sets it: VAT at 21 % with its accounts, a customer, a supplier, an
// article sold at 10,00 and a representative on 5 % typed in its window.
// The office's day is 20/05/2026.
class CostesYComisiones : public ::testing::Test
{
public:
    void SetUp() override
    {
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        FijaAhora(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
        recursos::InstalaRecursos();
        instalacion.AbreTorvex();
        instalacion.AbreEnEsteProceso();
        test::DesconectaAlTerminar();
        programa::ConectaVentanas();
        documents::InstalaCompras();
        alTerminar([] {
            documents::FijaCargaCompras(nullptr);
            documents::FijaGrabacionCompras(nullptr);
        });
        PreparaFacturacion(instalacion.empresa);

        // "Tipo precio coste a aplicar": "01 Precio medio de coste", as the
        // company window offers it.
        ASSERT_NO_FATAL_FAILURE(propiedades({{"Tipo precio coste a aplicar", "01 Precio medio de coste."}}));
        ASSERT_EQ(session::estado().TipoPrecioCoste.left(2), "01") << guion.Mensajes().join('|').toStdString();

        test::fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Suministros Norte"},
                                              {"ProvCif", "B87654321"}});
        test::fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Bombilla LED"},
                                            {"TipoIVA", "1"}, {"CuentaVentas", 7000000000.0},
                                            {"TarifaPrecioVenta7", 10.0}});
        test::fila(data::Rscta, {{"numcuenta", "7000000000"}, {"titulodelacuenta", "Ventas de mercaderías"}});

        // The representative: the next code after the seeded 0001, a fixed 5 %.
        ASSERT_NO_FATAL_FAILURE(RepresentanteAlCincoPorCiento());
        guion.Limpia();
    }

    // A purchase delivery note of the article, typed and saved.
    void compra(const char *unidades, const char *precio)
    {
        VentanaDePrueba w("CALB");
        tecleaCompra(w, unidades, precio);
    }

    // A purchase of the article typed in the window of its kind (with the
    // supplier's reference, when given) and saved; the window stays on it.
    void tecleaCompra(VentanaDePrueba &w, const char *unidades, const char *precio, const char *suDocumento = nullptr)
    {
        w.escribeCodigo("7");
        ASSERT_EQ(w.cText73->text(), "Suministros Norte");
        if (suDocumento) {
            w.cText75->setFocus();
            QTest::keyClicks(w.cText75, QString::fromLatin1(suDocumento));
        }
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(unidades));
        escribeCelda(w, 1, C::Precio, QString::fromLatin1(precio));
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    }

    // Properties of the company chosen in the company window, each in the
    // first row of its caption, and saved.
    void propiedades(std::initializer_list<std::pair<const char *, const char *>> elegidas)
    {
        session::EMPRESA e;
        e.Caja("Text14")->setText(instalacion.empresa);
        e.CARGAEMPRESA();
        ui::FlexGrid &fa = *e.fa();
        for (const auto &[rotulo, valor] : elegidas) {
            int opcion = -1;
            for (int f = 1; f < fa.Rows() && opcion < 0; ++f)
                if (fa.TextMatrix(f, 1).startsWith(QString::fromUtf8(rotulo)))
                    opcion = f;
            ASSERT_GT(opcion, 0) << rotulo;
            fa.Select(opcion, 2);
            ASSERT_TRUE(fa.EditCell());
            fa.setEditText(QString::fromUtf8(valor));
            ASSERT_TRUE(fa.commitEdit());
        }
        e.Comando("GRABAR");
        e.close();
    }

    // The company window's two options of costs and prices, chosen from
    // their lists.
    void opciones(const char *coste, const char *actualiza)
    {
        ASSERT_NO_FATAL_FAILURE(propiedades({{"Tipo precio coste a aplicar", coste},
                                             {"Actualizar precios de venta en función de", actualiza}}));
        ASSERT_EQ(session::estado().TipoPrecioCoste.left(2), QString::fromLatin1(coste).left(2));
        ASSERT_EQ(session::estado().ActualizaPreciosVenta.left(2), QString::fromLatin1(actualiza).left(2));
    }

    // A purchase invoice of the article made without a delivery note.
    void facturaDeCompra(const char *unidades, const char *precio)
    {
        VentanaDePrueba w("CFAC");
        tecleaCompra(w, unidades, precio, "SN-1");
    }

    // A purchase delivery note saved, then deleted from its window.
    void compraBorrada(const char *unidades, const char *precio)
    {
        VentanaDePrueba w("CALB");
        ASSERT_NO_FATAL_FAILURE(tecleaCompra(w, unidades, precio));
        guion.Responde(ui::vbYes);
        w.SSListBar1->ClickItem(w.SSListBar1->FindItem(QStringLiteral("BORRAR")));
        ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
        ASSERT_EQ(fila(data::BaseComprasAlbaranes, "SELECT COUNT(*) FROM ComprasAlbaranesTabla")[0].toInt(), 1);
    }

    // An invoice of 10 units to the customer by the representative, typed.
    void diezPorLaRepresentante(VentanaDePrueba &w)
    {
        w.escribeCodigo("42");
        escribe(w.cText7, "2");
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, "10");
    }

    // What each reader of the article's cost says once 10 units are sold on
    // an invoice typed in its window: the margins panel's cost, the sale's
    // commission row, the printed inventory's line and its total; and the
    // last purchase price the article window shows.
    struct Lectores {
        QString margenes, comision, inventario, total, ultimaCompra;
    };
    Lectores lectores()
    {
        Lectores l;
        {
            VentanaDePrueba w("FACT");
            diezPorLaRepresentante(w);
            w.Command7->click();
            l.margenes = w.vsFlexGrid1->TextMatrix(1, 3);
            w.Command1->click();
            w.Command2->click();
            EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        }
        const QVariantList c = fila(data::BaseComisiones, "SELECT COMIPRECIOCOSTE FROM COMISIONESTAB WHERE "
                                                          "COMISIONESDOCUMENTO = 'FACT' ORDER BY COMIDOCUMENTO DESC");
        l.comision = c.isEmpty() ? QString() : QString::number(c[0].toDouble(), 'f', 2);
        std::tie(l.inventario, l.total) = inventario();
        masters::MANTART v;
        activa(v);
        escribe(v.findChild<QLineEdit *>("ICCODIGO"), "1");
        l.ultimaCompra = v.findChild<QLineEdit *>("CPRECULTCOMPRA")->text();
        return l;
    }

    // What each reader says once 10 units are sold, against what it must.
    void compruebaLectores(const Lectores &esperado)
    {
        const Lectores l = lectores();
        EXPECT_EQ(l.margenes, esperado.margenes);
        EXPECT_EQ(l.comision, esperado.comision);
        EXPECT_EQ(l.inventario, esperado.inventario);
        EXPECT_EQ(l.total, esperado.total);
        EXPECT_EQ(l.ultimaCompra, esperado.ultimaCompra);
    }

    // The inventory, printed: the article's line, and the total.
    std::pair<QString, QString> inventario()
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("inventario")));
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        auto listados = std::make_unique<reports::ListImp>();
        EXPECT_TRUE(listados->EligeNodo(QStringLiteral("C16")));
        listados->Visualiza(2);
        EXPECT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('|').toStdString();
        if (impresoras.Impresiones().empty())
            return {};
        const QString texto = textoPdf(impresoras.Impresiones()[0].fichero);
        QString linea;
        for (const QString &l : texto.split(u'\n'))
            if (l.trimmed().startsWith(QLatin1String("0000000001")))
                linea = l.simplified();
        const long total = ImporteTrasRotulo(texto, "Valor total:");
        return {linea, QString::number(double(total) / 100, 'f', 2)};
    }

    // A sale of the article to the customer by the representative, with a
    // general discount, typed and saved; its number.
    double venta(const char *tipo, const char *unidades, const char *descuento = "0")
    {
        VentanaDePrueba w(tipo);
        w.escribeCodigo("42");
        escribe(w.cText7, "2");
        EXPECT_EQ(w.cText6->text(), "Ana Pérez");
        escribe(w.Text1, QString::fromLatin1(descuento));
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(unidades));
        EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::Comision), "5");
        w.Command2->click();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        return documents::NumeroInicial(w.cText61->text());
    }

    // A sale of lines of the article (units, and a price typed or the
    // tariff's), typed and saved.
    struct LineaVenta {
        const char *unidades, *precio = nullptr;
    };
    void venta(const char *tipo, std::initializer_list<LineaVenta> lineas, const char *descuento = "0")
    {
        VentanaDePrueba w(tipo);
        w.escribeCodigo("42");
        escribe(w.cText7, "2");
        escribe(w.Text1, QString::fromLatin1(descuento));
        int f = 0;
        for (const LineaVenta &l : lineas) {
            escribeCelda(w, ++f, C::Articulo, "1");
            escribeCelda(w, f, C::Cantidad, QString::fromLatin1(l.unidades));
            if (l.precio)
                escribeCelda(w, f, C::Precio, QString::fromLatin1(l.precio));
        }
        w.Command2->click();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    }

    // The representative's month of May in the commissions window, and
    // the same once recalculated from the invoices there.
    std::pair<std::string, std::string> mayoGrabadoYRecalculado()
    {
        masters::ComiRepresent v;
        activa(v);
        escribe(v.Text7(), "2");
        const std::string grabado = celdas(*v.fa(), 5);
        guion.Responde(ui::vbYes).Responde(ui::vbNo).Responde(ui::vbOK);
        auto *barra = v.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
        barra->ClickItem(barra->FindItem(QStringLiteral("RECALCULAR")));
        EXPECT_TRUE(guion.Ultima().texto.startsWith(QStringLiteral("Las comisiones de este representante se calcularon")))
            << guion.Mensajes().join('|').toStdString();
        return {grabado, celdas(*v.fa(), 5)};
    }

    // The listing the commissions window prints, its text.
    // A listing of the tree printed on the office's printer: its text, a copy
    // left among the artifacts; empty when nothing was printed.
    QString impreso(const char *nodo, const QString &artefacto)
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("listados")));
        report::FijaImpresoraActual(QStringLiteral("Oficina"));
        auto listados = std::make_unique<reports::ListImp>();
        EXPECT_TRUE(listados->EligeNodo(QString::fromLatin1(nodo)));
        listados->Visualiza(2);
        EXPECT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('|').toStdString();
        if (impresoras.Impresiones().empty())
            return QString();
        guardaArtefacto(impresoras.Impresiones()[0].fichero, artefacto);
        return textoPdf(impresoras.Impresiones()[0].fichero);
    }

    QString listadoDeComisiones(masters::ComiRepresent &v)
    {
        report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresiones")));
        CuandoAparezca<reports::LISTA>("LISTA", [](reports::LISTA *l) {
            l->Comando(QStringLiteral("DOS"));
            l->close();
        });
        QTest::keyClick(&v, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(impresoras.Impresiones().size(), 1u) << guion.Mensajes().join('|').toStdString();
        if (impresoras.Impresiones().empty())
            return QString();
        guardaArtefacto(impresoras.Impresiones()[0].fichero, QStringLiteral("Comisiones por representante.pdf"));
        return textoPdf(impresoras.Impresiones()[0].fichero);
    }

    // The company opened on another fiscal year, as the main bar's year
    // list opens it: a year opened for the first time carries the stock and
    // the costs the year before ends with.
    void abreEjercicio(const char *ejercicio)
    {
        sesion().EjercicioActivo = QString::fromLatin1(ejercicio);
        session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
        ASSERT_EQ(sesion().EjercicioActivo, QString::fromLatin1(ejercicio));
    }

    // A purchase of the article typed with its line's discount and the
    // document's general discount, saved, in a window of the kind.
    void compraConDescuentos(const char *tipo, const char *unidades, const char *precio, const char *dtoLinea,
                             const char *dtoGeneral)
    {
        VentanaDePrueba w(tipo);
        w.escribeCodigo("7");
        if (QLatin1String(tipo) == QLatin1String("CFAC")) {
            w.cText75->setFocus();
            QTest::keyClicks(w.cText75, QStringLiteral("SN-2"));
        }
        escribe(w.Text1, QString::fromLatin1(dtoGeneral));
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(unidades));
        escribeCelda(w, 1, C::Precio, QString::fromLatin1(precio));
        escribeCelda(w, 1, C::Descuento, QString::fromLatin1(dtoLinea));
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    }

    // Posted purchase invoices may be corrected: the company's Properties,
    // Compras (the first of the two rows of that caption), ticked in the
    // company window as the refusal to correct one says.
    void permiteCorregirCompras()
    {
        ASSERT_EQ(session::estado().BloqueoFacturasCompra, 1) << "a new company locks them";
        ASSERT_NO_FATAL_FAILURE(propiedades({{"Permitir modificar facturas contabilizadas", "Sí"}}));
        ASSERT_EQ(session::estado().BloqueoFacturasCompra, 0);
    }

    // The note shown in `w` made the purchase invoice 1 of series 00 with
    // Procesar → Factura.
    void facturaElAlbaran(VentanaDePrueba &w)
    {
        w.Command10->click();
        w.ActiveBar21->Bands("POPUPPROCES")->menu()->hide();
        guion.Limpia();
        guion.Responde(ui::vbOK);
        w.ActiveBar21->Tools("Tool3")->action()->trigger();
        ASSERT_EQ(guion.Ultima().texto, "Se ha generado la factura de compras número 1 de la serie 00.")
            << guion.Mensajes().join('|').toStdString();
    }

    // That invoice opened in `f` from its number's magnifier.
    void abreLaFacturaUno(VentanaDePrueba &f)
    {
        f.respuestas << "1";
        f.Picture8->click();
        ASSERT_EQ(f.cText72->text(), "0000000007") << guion.Mensajes().join('|').toStdString();
    }

    // What the year's journal holds on the accounts that begin so, debit
    // less credit, in euros.
    double saldoDe(const char *cuentas)
    {
        const QVariantList s = fila(data::BaseApuntes, "SELECT TOTAL(DebeAsiento - HaberAsiento) FROM lineaapunte "
                                                       "WHERE CuentaAsiento LIKE ?",
                                    {QString::fromLatin1(cuentas) + QLatin1Char('%')});
        return RedondeaImporte(s.value(0).toDouble() / data::PesetasPorEuro);
    }

    // The commission settlement the commissions window prints for a period
    // of every representative, its text; `liquida` answers whether a new
    // one is made.
    QString liquidacion(masters::ComiRepresent &v, const QDate &desde, const QDate &hasta, int liquida = ui::vbYes)
    {
        return ImprimeLiquidacion(v, guion, desde, hasta, liquida);
    }

    // The customer, of the representative, with a monthly item of the
    // article due on that day.
    static void cuotaDelRepresentante(const char *vence, double precio, double unidades)
    {
        data::EditaOAnadeFila(data::RsClientesTabla, "CliCodigoIndice", {QStringLiteral("0000000042")},
                              [] { data::RsClientesTabla->setValue("RepresentanteCodigo", QStringLiteral("0002")); });
        test::fila(data::RsclientescycTabla,
                   {{"clientescyccliente", "0000000042"}, {"clientescycarticulo", "0000000001"},
                    {"clientescylineas", 1.0}, {"clientescycdescrip", "Bombillas del mes"},
                    {"clientescycfecvcto", QString::fromLatin1(vence)}, {"clientescycPE", "01"},
                    {"clientescycprecio", precio}, {"clientescycT", "1"}, {"clientescycunidades", unidades}});
    }
    // The periodic run, invoicing the one item that falls due in the range.
    void facturacionPeriodica(const QDate &desde, const QDate &hasta)
    {
        std::vector<finance::VencimientoMarcado> vencidos;
        for (const finance::FilaVencimiento &f : finance::BuscaVencimientos(desde, hasta, false).filas)
            vencidos.push_back({f, true});
        ASSERT_EQ(vencidos.size(), 1u);
        ASSERT_EQ(finance::GeneraDocumentos(vencidos, finance::OpcionesGeneracion{}).documentos, 1);
        ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
    }

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

} // namespace

TEST_F(CostesYComisiones, DosComprasA6Y7DanA6Con50ACadaLectorDelCoste)
{
    compra("100", "6");
    compra("100", "7");

    // The article's own average cost, where its window shows it.
    {
        masters::MANTART v;
        activa(v);
        escribe(v.findChild<QLineEdit *>("ICCODIGO"), "1");
        EXPECT_EQ(v.findChild<QLineEdit *>("CPRECIOMEDCOSTE")->text(), "6,5");
    }

    // An invoice of 10 units: its margins panel, then its commission row.
    {
        VentanaDePrueba w("FACT");
        diezPorLaRepresentante(w);
        w.Command7->click();
        EXPECT_EQ(w.vsFlexGrid1->TextMatrix(1, 3), "6,50");
        EXPECT_EQ(w.L28->text(), "65,00");
        EXPECT_EQ(w.L29->text(), "35,00");
        w.Command1->click();
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    }
    const QVariantList comision =
        fila(data::BaseComisiones, "SELECT COMIPRECIOCOSTE, COMIUNIDADCOSTE, COMIPRECIOVENTA, COMIIMPCOMISION FROM "
                                   "COMISIONESTAB WHERE COMISIONESDOCUMENTO = 'FACT'");
    ASSERT_EQ(comision.size(), 4);
    EXPECT_DOUBLE_EQ(comision[0].toDouble(), 6.5);
    EXPECT_DOUBLE_EQ(comision[1].toDouble(), 10);
    EXPECT_DOUBLE_EQ(comision[2].toDouble(), 100);
    EXPECT_DOUBLE_EQ(comision[3].toDouble(), 5);

    // The commissions window: 100,00 sold, 5,00 of commission, 65,00 of cost.
    {
        masters::ComiRepresent v;
        activa(v);
        escribe(v.Text7(), "2");
        EXPECT_EQ(celdas(*v.fa(), 5), "100,00|5,00|65,00|30,00");
    }

    // The customer's statistics and the article's, for May.
    {
        masters::Clientes c;
        activa(c);
        escribe(c.Caja("Text49"), "42");
        c.SSTab1()->setCurrentIndex(7);
        EXPECT_EQ(c.vsFlexGrid(7)->TextDisplay(5, 2), "65,00");
    }
    {
        masters::MANTART v;
        activa(v);
        escribe(v.findChild<QLineEdit *>("ICCODIGO"), "1");
        auto *g = v.findChild<ui::FlexGrid *>(QStringLiteral("vsFlexGrid1"));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(celdas(*g, 5), "10,00|65,00|100,00|35,00");
    }

    // The inventory, printed: 190 units left at 6,50.
    const QString texto = impreso("C16", QStringLiteral("Inventario Simple.pdf"));
    ASSERT_FALSE(texto.isEmpty());
    QStringList lineas;
    for (const QString &l : texto.split(u'\n'))
        if (l.trimmed().startsWith(QLatin1String("0000000001")))
            lineas << l.simplified();
    EXPECT_EQ(lineas.join(u'\n').toStdString(), "0000000001 Bombilla LED 190 6,50 1.235,00") << texto.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(texto, "Valor total:"), 123500) << texto.toStdString();
}

// A save that found no purchase at all does not carry that to the next:
// the invoice before the first note costs nothing, the one after it the
// note's price.
TEST_F(CostesYComisiones, LaPrimeraCompraCuentaEnLaVentaSiguiente)
{
    EXPECT_EQ(lectores().comision, "0.00");
    compra("100", "6");
    const Lectores l = lectores();
    EXPECT_EQ(l.comision, "6.00");
    EXPECT_EQ(l.margenes, "6,00");
}

TEST_F(CostesYComisiones, LaComisionDeUnMesConAbonoEsEl5PorCientoDeLasVentasNetas)
{
    compra("100", "6");
    compra("100", "7");
    // 50 at 10,00 less 10 % is 450,00; 30 is 300,00; the credit note of 5
    // takes back 50,00: 700,00 of net sales, 35,00 at 5 %.
    venta("FACT", "50", "10");
    venta("FACT", "30");
    venta("DEVO", "5");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();

    // May's row and the totals: sales, commissions, cost at 6,50 of the 75
    // units kept, and the margin left.
    const std::string mayo = "700,00|35,00|487,50|177,50";
    masters::ComiRepresent v;
    activa(v);
    escribe(v.Text7(), "2");
    EXPECT_EQ(celdas(*v.fa(), 5), mayo);
    EXPECT_EQ(celdas(*v.fa(), 13), mayo);

    const QString listado = listadoDeComisiones(v);
    EXPECT_TRUE(listado.contains(QRegularExpression(QStringLiteral("Total comisiones\\s+700,00\\s+35,00"))))
        << listado.toStdString();
    EXPECT_TRUE(listado.contains(QRegularExpression(QStringLiteral("AB/1 .*-50,00\\s+5,00\\s+-2,50"))))
        << listado.toStdString();

    // Rebuilt from the invoices, the rows come to the same.
    guion.Responde(ui::vbYes).Responde(ui::vbNo).Responde(ui::vbOK);
    auto *barra = v.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
    ASSERT_NE(barra, nullptr);
    barra->ClickItem(barra->FindItem(QStringLiteral("RECALCULAR")));
    EXPECT_EQ(guion.Ultima().texto, "Las comisiones de este representante se calcularon correctamente.\n"
                                    "Comisiones recalculadas: 3.");
    EXPECT_EQ(celdas(*v.fa(), 5), mayo);
    EXPECT_EQ(celdas(*v.fa(), 13), mayo);
}

// Commissions of 4,104 (5 % of 82,08) and 0,604 (5 % of 12,08) are kept as
// 4,10 and 0,60 and print so: "Comisiones por Representante" of the
// listings and the commissions window's listing total them 4,70, the sum of
// the rows a reader adds, not the 4,71 of the figures unrounded.
TEST_F(CostesYComisiones, UnTotalDeComisionesEsLaSumaDeSusFilasImpresas)
{
    compra("100", "6");
    venta("FACT", {{"1", "82,08"}});
    venta("FACT", {{"1", "12,08"}});
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones,
                             QStringLiteral("SELECT COMIIMPCOMISION FROM COMISIONESTAB ORDER BY COMIDOCUMENTO"))
                  .join(u' ')
                  .toStdString(),
              "4.1 0.6");

    const QString texto = impreso("F4", QStringLiteral("Comisiones por Representante (Facturas).pdf"));
    ASSERT_FALSE(texto.isEmpty());
    QStringList filas;
    for (const QString &l : texto.split(u'\n'))
        if (l.contains(QLatin1String("0000000001")))
            filas << l.simplified().section(u' ', -1);
    EXPECT_EQ(filas, (QStringList{"4,10", "0,60"})) << texto.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(texto, QStringLiteral("Total comisiones:")), 470) << texto.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(texto, QStringLiteral("Total:")), 470) << texto.toStdString();

    masters::ComiRepresent v;
    activa(v);
    escribe(v.Text7(), "2");
    const QString listado = listadoDeComisiones(v);
    EXPECT_TRUE(listado.contains(QRegularExpression(QStringLiteral("Total comisiones\\s+94,16\\s+4,70"))))
        << listado.toStdString();
}

// The same two rows, 4,10 and 0,60, in the commissions window and in what
// a settlement pays: May reads 4,70 in the window (it read 4,71, the
// unrounded 4,708), and May's settlement pays each row its 4,10 and 0,60
// and 4,70 in all, as its paper prints it (it paid 4,104 + 0,604 = 4,708).
TEST_F(CostesYComisiones, UnaComisionMostradaImpresaYPagadaEsUnaCifra)
{
    compra("100", "6");
    venta("FACT", {{"1", "82,08"}});
    venta("FACT", {{"1", "12,08"}});

    masters::ComiRepresent v;
    activa(v);
    escribe(v.Text7(), "2");
    EXPECT_EQ(celdas(*v.fa(), 5).substr(0, 11), "94,16|4,70|");
    EXPECT_EQ(celdas(*v.fa(), 13).substr(0, 11), "94,16|4,70|");

    FijaAhora(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    const QString mayo = liquidacion(v, QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_TRUE(mayo.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+94,16\\s+4,70"))))
        << mayo.toStdString();
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones,
                             "SELECT LIQLCOMISION FROM LIQUIDACIONESLINEAS ORDER BY LIQLDOCUMENTO"),
              (QStringList{"4.1", "0.6"}));
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, "SELECT LIQVENTAS, LIQCOMISION FROM LIQUIDACIONES"),
              QStringList{"94.16|4.7"});
}

// Each reader of a cost says what the one rule says of the purchases as
// they stand, whatever option updates the sale prices: a note deleted is no
// purchase (its stock and its price go), an invoice made without a note is
// one, a return to the supplier takes its units back at its price but is no
// last purchase, and the last purchase price is the cost at option "02"
// also when the sale prices are not updated.
struct CaminoDeCompras {
    const char *nombre, *opcion, *actualiza;
    void (*compras)(CostesYComisiones &);
    CostesYComisiones::Lectores esperado;
};

class CostesPorCamino : public CostesYComisiones, public ::testing::WithParamInterface<CaminoDeCompras>
{
};

TEST_P(CostesPorCamino, CadaLectorDelCosteDiceLoQueDicenLasCompras)
{
    const CaminoDeCompras &c = GetParam();
    opciones(c.opcion, c.actualiza);
    c.compras(*this);
    compruebaLectores(c.esperado);
}

constexpr const char *kMedio = "01 Precio medio de coste.";
constexpr const char *kUltima = "02 Precio ultima compra.";
constexpr const char *kPorUltima = "01 Último precio de compra (PVP de tarifas con margen)";

void dosNotas(CostesYComisiones &t)
{
    t.compra("100", "6");
    t.compra("100", "7");
}

INSTANTIATE_TEST_SUITE_P(
    Compras, CostesPorCamino,
    ::testing::Values(
        CaminoDeCompras{"NotaBorrada", kMedio, kPorUltima,
                        [](CostesYComisiones &t) {
                            t.compra("100", "6");
                            t.compraBorrada("100", "7");
                        },
                        {"6,00", "6.00", "0000000001 Bombilla LED 90 6,00 540,00", "540.00", "6"}},
        // (600 + 800) / 200
        CaminoDeCompras{"FacturaSinAlbaran", kMedio, kPorUltima,
                        [](CostesYComisiones &t) {
                            t.compra("100", "6");
                            t.facturaDeCompra("100", "8");
                        },
                        {"7,00", "7.00", "0000000001 Bombilla LED 190 7,00 1.330,00", "1330.00", "8"}},
        CaminoDeCompras{"DevolucionAlProveedor", kUltima, kPorUltima,
                        [](CostesYComisiones &t) {
                            dosNotas(t);
                            t.compra("-20", "6");
                        },
                        {"7,00", "7.00", "0000000001 Bombilla LED 170 7,00 1.190,00", "1190.00", "7"}},
        CaminoDeCompras{"UltimaCompraSinActualizar", kUltima, "02 No actualizar", dosNotas,
                        {"7,00", "7.00", "0000000001 Bombilla LED 190 7,00 1.330,00", "1330.00", "7"}},
        CaminoDeCompras{"UltimaCompraConPrecioMedio", kUltima, "03 Precio medio de coste (PVP de tarifas con margen)",
                        dosNotas, {"7,00", "7.00", "0000000001 Bombilla LED 190 7,00 1.330,00", "1330.00", "7"}},
        CaminoDeCompras{"UltimaCompraSoloPrecioMedio", kUltima, "04 Act. PMC pero no PVP", dosNotas,
                        {"7,00", "7.00", "0000000001 Bombilla LED 190 7,00 1.330,00", "1330.00", "7"}}),
    [](const ::testing::TestParamInfo<CaminoDeCompras> &i) { return std::string(i.param.nombre); });

// A month of a representative at 5 %: an invoice of 85,50 net (9 at 10,00
// less 5 %), a return of 10,00 and a credit invoice of -20,00 sell 55,50
// and earn 4,28 - 0,50 - 1,00 = 2,78 (4,275 kept to the cent), at a cost of
// 6 x 6,00, a margin of 16,72 that adds up with what the month shows.
// Recalculated from the invoices, the month is the month saved: the credit
// counts against, as its save counted it.
TEST_F(CostesYComisiones, UnMesRecalculadoEsElGrabadoConSusAbonos)
{
    compra("100", "6");
    venta("FACT", {{"9"}}, "5");
    venta("DEVO", {{"1"}});
    venta("FACT", {{"-2"}});
    const auto [grabado, recalculado] = mayoGrabadoYRecalculado();
    EXPECT_EQ(grabado, "55,50|2,78|36,00|16,72");
    EXPECT_EQ(recalculado, grabado);
}

// What the commissions are worked out on adds up to the invoices' bases to
// the cent: 10 at 8,55 less 5 % is 85,50 less a discount of 4,275, which
// the invoice rounds once to 4,28, so its base is 81,22 (not the 81,225
// that would show as 81,23); and 1 at 14,70 less 5 % beside 10 at 8,55
// share a discount of 0,735 + 4,275 = 5,01, a base of 95,19, where each
// line rounded by itself would give 13,97 + 81,23 = 95,20. May sells their
// 176,41 and earns 5 % of the lines' 81,225 + 95,19; 21 units cost 6,00.
TEST_F(CostesYComisiones, LaVentaDeLasComisionesEsLaBaseDeLasFacturasAlCentimo)
{
    compra("100", "6");
    venta("FACT", {{"10", "8,55"}}, "5");
    venta("FACT", {{"1", "14,70"}, {"10", "8,55"}}, "5");
    const QVariantList bases =
        fila(data::BaseFacturas, "SELECT GROUP_CONCAT(FACTURABases1, ' ') FROM (SELECT FACTURABases1 FROM "
                                 "FacturaTabla ORDER BY FACTURANumero)");
    ASSERT_EQ(bases.size(), 1);
    EXPECT_EQ(bases[0].toString(), "81.22 95.19");
    const auto [grabado, recalculado] = mayoGrabadoYRecalculado();
    EXPECT_EQ(grabado, "176,41|8,82|126,00|41,59");
    EXPECT_EQ(recalculado, grabado);
}

// The margins panel says what each percentage is of: a line's margin on
// its sale (35 over 100), the document's on its cost (35 over 65).
TEST_F(CostesYComisiones, CadaMargenDiceDeQueEsElPorcentaje)
{
    compra("100", "6");
    compra("100", "7");
    VentanaDePrueba w("FACT");
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "1");
    escribeCelda(w, 1, C::Cantidad, "10");
    w.Command7->click();
    EXPECT_EQ(w.vsFlexGrid1->TextMatrix(0, 9), "% s/Venta");
    EXPECT_EQ(w.vsFlexGrid1->TextMatrix(1, 9), "35,00");
    EXPECT_EQ(w.SSPanel8->findChild<QLabel *>(QStringLiteral("Label27"))->text(), "% de Márgen s/Coste:");
    EXPECT_EQ(w.L30->text(), "53,85");
}

// The stock a year carries in is its first purchase, at the cost the year
// before ended with: 100 bought at 6,00 in 2026; in 2027 20 go back on 10
// January and 30 come at 7,00 on the 15th. A sale of the 12th costs the
// 6,00 the 80 left carry; one of the 15th (80 x 6,00 + 30 x 7,00) / 110 =
// 6,27, and so does what is left on the shelf.
TEST_F(CostesYComisiones, ElAnioEmpiezaConSuStockAlCosteDeFinDeAnio)
{
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2027, 1, 10), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2027"));
    compra("-20", "6");
    // Goods bought from the supplier last year go back without a question.
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();

    FijaAhora(QDateTime(QDate(2027, 1, 12), QTime(10, 0)));
    EXPECT_EQ(lectores().comision, "6.00");

    FijaAhora(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));
    compra("30", "7");
    const Lectores l = lectores();
    EXPECT_EQ(l.margenes, "6,27");
    EXPECT_EQ(l.comision, "6.27");
    EXPECT_EQ(l.inventario, "0000000001 Bombilla LED 90 6,27 564,30");
    EXPECT_EQ(l.total, "564.30");
    EXPECT_EQ(l.ultimaCompra, "7");
}

// A note of the old year saved late, once the new one is open, reaches the
// cost the new year carries in, and its units the stock it carries: 2026
// ends with 100 at 6,00 and 100 at 9,00, 200 at 7,50; in 2027, less 20 and
// with 30 at 7,00, (180 x 7,50 + 30 x 7,00) / 210 = 7,43.
TEST_F(CostesYComisiones, UnaCompraTardiaDelAnioViejoLlegaAlCosteDelNuevo)
{
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2027, 1, 10), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2027"));
    compra("-20", "6");
    FijaAhora(QDateTime(QDate(2027, 1, 15), QTime(10, 0)));
    compra("30", "7");

    FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2026"));
    compra("100", "9");

    FijaAhora(QDateTime(QDate(2027, 1, 16), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2027"));
    const Lectores l = lectores();
    EXPECT_EQ(l.margenes, "7,43");
    EXPECT_EQ(l.comision, "7.43");
    EXPECT_EQ(l.inventario, "0000000001 Bombilla LED 200 7,43 1.486,00");
    EXPECT_EQ(l.total, "1486.00");
    masters::MANTART v;
    activa(v);
    escribe(v.findChild<QLineEdit *>("ICCODIGO"), "1");
    EXPECT_EQ(v.findChild<QLineEdit *>("CPRECIOMEDCOSTE")->text(), "7,43");
}

// A return of more than the supplier sold is asked about before it is
// saved, No by default; saved all the same, it leaves no units and the
// cost it met, 6,00, never more than the 6,00 paid, by either option.
TEST_F(CostesYComisiones, UnaDevolucionDeMasDeLoCompradoPreguntaYElCosteQuedaEnLoPagado)
{
    compra("100", "6");
    VentanaDePrueba w("CALB");
    w.escribeCodigo("7");
    escribeCelda(w, 1, C::Articulo, "1");
    escribeCelda(w, 1, C::Cantidad, "-150");
    escribeCelda(w, 1, C::Precio, "8");
    guion.Limpia();
    guion.Responde(ui::vbNo);
    w.Command2->click();
    ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(guion.Ultima().texto,
              "La devolución de 150 unidades de 0000000001 Bombilla LED supera las 100 que el proveedor 0000000007 ha "
              "vendido de este artículo en este ejercicio y el anterior, descontado lo que ya se le ha devuelto. "
              "¿Desea grabarla?");
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Gestión Empresarial");
    EXPECT_EQ(guion.Ultima().botonPorDefecto, 2);
    EXPECT_EQ(w.Doc().DocumentoCargado, 0);
    EXPECT_EQ(fila(data::BaseComprasAlbaranes, "SELECT COUNT(*) FROM ComprasAlbaranesTabla")[0].toInt(), 1);

    guion.Responde(ui::vbYes);
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    const Lectores medio = lectores();
    EXPECT_EQ(medio.margenes, "6,00");
    EXPECT_EQ(medio.comision, "6.00");
    EXPECT_EQ(medio.inventario, "0000000001 Bombilla LED -60 6,00 -360,00");
    EXPECT_EQ(medio.ultimaCompra, "6");

    opciones(kUltima, kPorUltima);
    const Lectores ultima = lectores();
    EXPECT_EQ(ultima.margenes, "6,00");
    EXPECT_EQ(ultima.comision, "6.00");
    EXPECT_EQ(ultima.inventario, "0000000001 Bombilla LED -70 6,00 -420,00");
}

// A note that gives back more than was bought, saved when asked, processed
// into its invoice, which the supplier bills at another price: the invoice
// opened again bills what its note gave back, and is saved with no question.
TEST_F(CostesYComisiones, LaFacturaDeUnAlbaranQueDevuelveNoPreguntaOtraVez)
{
    ASSERT_NO_FATAL_FAILURE(permiteCorregirCompras());
    VentanaDePrueba w("CALB");
    w.escribeCodigo("7");
    escribeCelda(w, 1, C::Articulo, "1");
    escribeCelda(w, 1, C::Cantidad, "-20");
    escribeCelda(w, 1, C::Precio, "8");
    guion.Limpia();
    guion.Responde(ui::vbYes);
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(facturaElAlbaran(w));

    VentanaDePrueba f("CFAC");
    ASSERT_NO_FATAL_FAILURE(abreLaFacturaUno(f));
    escribeCelda(f, 1, C::Precio, "7");
    guion.Limpia();
    guion.Responde(ui::vbNo);
    f.Command2->click();
    EXPECT_TRUE(guion.Peticiones().empty()) << guion.Mensajes().join('|').toStdString();
    EXPECT_FALSE(f.Doc().Modificado);
    EXPECT_EQ(fila(data::BaseComprasFacturas, "SELECT ComprasFacturaS2Precio, ComprasFacturaS2Cantidad FROM "
                                              "ComprasFacturaSLineas")[0]
                  .toDouble(),
              7.0);
}

// What a purchase costs is what the books take for it, by either option:
// a note at 10,00 that its invoice bills at 9,00 costs 9,00, as the 900,00
// of the purchases account say; 80 at 10,00 less 10 % on the line and 2 %
// on the document cost 705,60, 8,82 each, and so does the shelf.
struct CompraEnLosLibros {
    const char *nombre, *opcion;
    bool facturaDelAlbaran;
    double compras; // what the purchases account holds, less the invoices' discounts
    CostesYComisiones::Lectores esperado;
};

class CosteDeLosLibros : public CostesYComisiones, public ::testing::WithParamInterface<CompraEnLosLibros>
{
};

TEST_P(CosteDeLosLibros, CadaLectorDelCosteDiceLoQueDicenLosLibros)
{
    const CompraEnLosLibros &c = GetParam();
    opciones(c.opcion, kPorUltima);
    if (c.facturaDelAlbaran) {
        ASSERT_NO_FATAL_FAILURE(permiteCorregirCompras());
        VentanaDePrueba w("CALB");
        ASSERT_NO_FATAL_FAILURE(tecleaCompra(w, "100", "10"));
        ASSERT_NO_FATAL_FAILURE(facturaElAlbaran(w));
        // The supplier bills 9,00: its invoice opened, the price typed, saved.
        VentanaDePrueba f("CFAC");
        ASSERT_NO_FATAL_FAILURE(abreLaFacturaUno(f));
        escribeCelda(f, 1, C::Precio, "9");
        f.Command2->click();
        ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
    } else {
        ASSERT_NO_FATAL_FAILURE(compraConDescuentos("CFAC", "80", "10", "10", "2"));
    }
    // The purchases less the discounts on their invoices.
    EXPECT_DOUBLE_EQ(saldoDe("60") + saldoDe("765"), c.compras);
    compruebaLectores(c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Compras, CosteDeLosLibros,
    ::testing::Values(
        CompraEnLosLibros{"AlbaranFacturadoAOtroPrecioMedio", kMedio, true, 900,
                          {"9,00", "9.00", "0000000001 Bombilla LED 90 9,00 810,00", "810.00", "9"}},
        CompraEnLosLibros{"AlbaranFacturadoAOtroPrecioUltima", kUltima, true, 900,
                          {"9,00", "9.00", "0000000001 Bombilla LED 90 9,00 810,00", "810.00", "9"}},
        CompraEnLosLibros{"DescuentosMedio", kMedio, false, 705.6,
                          {"8,82", "8.82", "0000000001 Bombilla LED 70 8,82 617,40", "617.40", "8,82"}},
        CompraEnLosLibros{"DescuentosUltima", kUltima, false, 705.6,
                          {"8,82", "8.82", "0000000001 Bombilla LED 70 8,82 617,40", "617.40", "8,82"}}),
    [](const ::testing::TestParamInfo<CompraEnLosLibros> &i) { return std::string(i.param.nombre); });

// A settlement pays once, and remembers what it paid. June's two invoices,
// 100,00 and 130,00 at 5 %, are settled at 11,50. Then the rate goes down to
// 4 % and the commissions are recalculated (1,00 and 1,30 less), and a credit
// note of June for 80,00 comes in late (3,20 less): July's settlement pays
// the 5,50 back, and June's printed again shows the 11,50 it paid. The
// listing then names the day each row was paid, and none on a row no
// settlement has paid yet.
TEST_F(CostesYComisiones, UnaLiquidacionRecuerdaLoQuePagoYLoQueCambiaVaALaSiguiente)
{
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2026, 6, 10), QTime(10, 0)));
    venta("FACT", "10");
    FijaAhora(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
    venta("FACT", "13");

    FijaAhora(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
    masters::ComiRepresent v;
    activa(v);
    const QString junio = liquidacion(v, QDate(2026, 6, 1), QDate(2026, 6, 30));
    ASSERT_FALSE(guion.Peticiones().empty());
    EXPECT_EQ(guion.Peticiones()[0].texto,
              "Se liquidarán las comisiones del 01/06/2026 al 30/06/2026 de los representantes 0002: lo que pague la "
              "liquidación queda anotado, y lo que cambie después en esas fechas irá en la siguiente. ¿Desea "
              "liquidarlas?");
    EXPECT_TRUE(junio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+230,00\\s+11,50"))))
        << junio.toStdString();
    EXPECT_TRUE(junio.contains(QRegularExpression(QStringLiteral("Liquidación 1 del 01/06/2026 al 30/06/2026, hecha "
                                                                 "el 01/07/2026"))))
        << junio.toStdString();

    // The representative's rate down to 4 %, typed in its window; its
    // commissions recalculated.
    {
        masters::Representantes r;
        activa(r);
        escribe(r.findChild<QLineEdit *>("Text1"), "2");
        ASSERT_EQ(r.findChild<QLineEdit *>("Text2")->text(), "Ana Pérez");
        escribe(r.findChild<QLineEdit *>("Text12"), "4");
        QTest::keyClick(&r, Qt::Key_G, Qt::AltModifier);
    }
    activa(v);
    escribe(v.Text7(), "2");
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbNo).Responde(ui::vbOK);
    auto *barra = v.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
    barra->ClickItem(barra->FindItem(QStringLiteral("RECALCULAR")));
    EXPECT_EQ(guion.Ultima().texto, "Las comisiones de este representante se calcularon correctamente.\n"
                                    "Comisiones recalculadas: 2.\nComisiones ya liquidadas que cambian: 2. La "
                                    "diferencia irá en la próxima liquidación.");
    // A credit note of June, come in late.
    FijaAhora(QDateTime(QDate(2026, 6, 28), QTime(10, 0)));
    venta("DEVO", {{"8"}});

    FijaAhora(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    const QString julio = liquidacion(v, QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_TRUE(julio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+-80,00\\s+-5,50"))))
        << julio.toStdString();
    const QString otraVez = liquidacion(v, QDate(2026, 6, 1), QDate(2026, 6, 30), ui::vbNo);
    EXPECT_TRUE(guion.Peticiones().empty()) << "printed again, it is not settled again";
    EXPECT_TRUE(otraVez.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+230,00\\s+11,50"))))
        << otraVez.toStdString();

    FijaAhora(QDateTime(QDate(2026, 8, 5), QTime(10, 0)));
    venta("FACT", {{"5"}});
    activa(v);
    const QString listado = listadoDeComisiones(v);
    for (const char *linea : {"10/06/2026 00/1 0000000001 Bombilla LED 01/08/2026 100,00 4,00 4,00",
                              "20/06/2026 00/2 0000000001 Bombilla LED 01/08/2026 130,00 4,00 5,20",
                              "28/06/2026 AB/1 0000000001 Bombilla LED 01/08/2026 -80,00 4,00 -3,20",
                              "05/08/2026 00/3 0000000001 Bombilla LED 50,00 4,00 2,00"})
        EXPECT_TRUE(listado.simplified().contains(QString::fromUtf8(linea))) << linea << "\n" << listado.toStdString();
}

// December 2026 sold 100,00 (5,00 at 5 %) and was settled in 2026; 2027
// opened and January sold 100,00 (5,00); then, back in 2026, while the
// TORVEX beside this one still works in it, December changed: its invoice
// saved again at 3 % (-2,00), or a late invoice of 100,00 (+5,00).
// January's settlement, made in 2027, pays January and December's
// difference: 3,00, or 10,00; and 2026's books show December paid by it.
struct CambioDeDiciembre {
    const char *caso;
    bool otraTasa; // else a late invoice
    const char *total, *linea;
    const char *marcas; // December's rows in 2026: invoice|mark|day paid
};

void PrintTo(const CambioDeDiciembre &c, std::ostream *os)
{
    *os << c.caso;
}

class DiciembreCambiado : public CostesYComisiones, public ::testing::WithParamInterface<CambioDeDiciembre>
{
};

TEST_P(DiciembreCambiado, LaLiquidacionSiguienteTomaLaDiferenciaSeaDelAnioQueSea)
{
    const CambioDeDiciembre &c = GetParam();
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    venta("FACT", {{"10"}});
    FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    {
        masters::ComiRepresent v;
        const QString diciembre = liquidacion(v, QDate(2026, 12, 1), QDate(2026, 12, 31));
        EXPECT_TRUE(diciembre.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+100,00\\s+5,00"))))
            << diciembre.toStdString();
    }

    FijaAhora(QDateTime(QDate(2027, 1, 10), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2027"));
    venta("FACT", {{"10"}});

    FijaAhora(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2026"));
    if (c.otraTasa) {
        ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(instalacion.empresa));
        VentanaDePrueba w("FACT");
        ASSERT_TRUE(w.carga(1));
        w.CUERPOFA->setColHidden(C::Comision, false);
        escribeCelda(w, 1, C::Comision, "3");
        guion.Limpia();
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    } else {
        venta("FACT", {{"10"}});
    }

    FijaAhora(QDateTime(QDate(2027, 2, 1), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2027"));
    masters::ComiRepresent v;
    const QString enero = liquidacion(v, QDate(2027, 1, 1), QDate(2027, 1, 31));
    EXPECT_TRUE(enero.contains(QRegularExpression(QString::fromUtf8(c.total)))) << enero.toStdString();
    EXPECT_TRUE(enero.simplified().contains(QString::fromUtf8(c.linea))) << enero.toStdString();

    FijaAhora(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(abreEjercicio("2026"));
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, QStringLiteral("SELECT COMIDOCUMENTO, COMILIQUIDADO, COMIFECHAPAGO "
                                                                  "FROM COMISIONESTAB ORDER BY COMIDOCUMENTO"))
                  .join(u' ')
                  .toStdString(),
              c.marcas);
}

INSTANTIATE_TEST_SUITE_P(
    CostesYComisiones, DiciembreCambiado,
    ::testing::Values(CambioDeDiciembre{"a 3 %", true, "Total a liquidar\\s+100,00\\s+3,00",
                                        "05/12/2026 00/1 Ferretería Sol 0,00 3,00 -2,00", "1|1|01/02/2027"},
                      CambioDeDiciembre{"tardía", false, "Total a liquidar\\s+200,00\\s+10,00",
                                        "30/12/2026 00/2 Ferretería Sol 100,00 5,00 5,00",
                                        "1|1|31/12/2026 2|1|01/02/2027"}),
    [](const ::testing::TestParamInfo<CambioDeDiciembre> &i) { return i.param.otraTasa ? "OtraTasa" : "Tardia"; });

// June: the customer's periodic invoice of 25,00 (1,25 at 5 %) and one of
// 100,00 typed (5,00), settled at 6,25. Recalculated in July without the
// lines of periodic invoicing, as the question offers: the periodic
// invoice's row stays as it was, so July's settlement charges nothing back
// and the listing still shows it paid.
TEST_F(CostesYComisiones, RecalcularSinLaFacturacionAutomaticaDejaSusFilasComoEstan)
{
    cuotaDelRepresentante("15/06/2026", 25, 1);
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(facturacionPeriodica(QDate(2026, 6, 1), QDate(2026, 6, 30)));
    FijaAhora(QDateTime(QDate(2026, 6, 20), QTime(10, 0)));
    venta("FACT", {{"10"}});
    const char *filas = "SELECT COMIDOCUMENTO, COMIPRECIOVENTA, COMIIMPCOMISION, COMILIQUIDADO FROM COMISIONESTAB "
                        "WHERE COMIREPRESENTANTE = '0002' ORDER BY COMIDOCUMENTO";

    FijaAhora(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
    masters::ComiRepresent v;
    activa(v);
    const QString junio = liquidacion(v, QDate(2026, 6, 1), QDate(2026, 6, 30));
    EXPECT_TRUE(junio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+125,00\\s+6,25"))))
        << junio.toStdString();
    const QString liquidadas = FilasGuardadas(data::BaseComisiones, QString::fromLatin1(filas)).join(u' ');
    EXPECT_EQ(liquidadas, "1|25|1.25|1 2|100|5|1");

    activa(v);
    escribe(v.Text7(), "2");
    guion.Limpia();
    guion.Responde(ui::vbYes).Responde(ui::vbNo).Responde(ui::vbOK);
    auto *barra = v.findChild<ui::SideBar *>(QStringLiteral("SSListBar1"));
    barra->ClickItem(barra->FindItem(QStringLiteral("RECALCULAR")));
    EXPECT_EQ(guion.Ultima().texto, "Las comisiones de este representante se calcularon correctamente.\n"
                                    "Comisiones recalculadas: 1.");
    EXPECT_EQ(FilasGuardadas(data::BaseComisiones, QString::fromLatin1(filas)).join(u' '), liquidadas);

    FijaAhora(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    const QString julio = liquidacion(v, QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_TRUE(julio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+0,00\\s+0,00"))))
        << julio.toStdString();
    EXPECT_FALSE(julio.contains(QStringLiteral("-25,00"))) << julio.toStdString();
}

// December's commissions are one figure in the window, in the stored rows
// and in the month's sales: 10 at 10,00 less 10 % (90,00), 3 at 12,50
// (37,50), a credit invoice of 2 (-20,00), a return of 4 at 12,50 (-50,00)
// and the periodic invoice of the customer's 3 units a month (30,00) sell
// 87,50 and earn 5 % of each, as the rows keep it to the cent:
// 4,50 + 1,88 - 1,00 - 2,50 + 1,50 = 4,38.
TEST_F(CostesYComisiones, LasComisionesDeDiciembreSonUnaCifraEnLaVentanaLasFilasYLasVentas)
{
    // The customer's representative, and its monthly item due on the 22nd.
    cuotaDelRepresentante("22/12/2026", 10, 3);
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
    venta("FACT", {{"10"}}, "10");
    FijaAhora(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    venta("FACT", {{"3", "12,50"}});
    FijaAhora(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    venta("FACT", {{"-2"}});
    FijaAhora(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    venta("DEVO", {{"4", "12,50"}});
    // The periodic run, invoicing what falls due in December.
    FijaAhora(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(facturacionPeriodica(QDate(2026, 12, 1), QDate(2026, 12, 31)));

    masters::ComiRepresent v;
    activa(v);
    escribe(v.Text7(), "2");
    EXPECT_EQ(v.fa()->TextDisplay(12, 1), "87,50");
    EXPECT_EQ(v.fa()->TextDisplay(12, 2), "4,38");

    const QVariantList filas = fila(data::BaseComisiones,
                                    "SELECT TOTAL(CASE WHEN COMISIONESDOCUMENTO = 'DEVO' THEN -1 ELSE 1 END * "
                                    "COMIPRECIOVENTA), TOTAL(CASE WHEN COMISIONESDOCUMENTO = 'DEVO' THEN -1 ELSE 1 END * "
                                    "COMIIMPCOMISION) FROM COMISIONESTAB WHERE COMIREPRESENTANTE = '0002' AND "
                                    "SUBSTR(COMIFECHALIQUID, 4, 2) = '12'");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_DOUBLE_EQ(RedondeaImporte(filas[0]), 87.5);
    EXPECT_DOUBLE_EQ(RedondeaDecimal(filas[1].toDouble(), 6), 4.38);
    // The month's sales as the invoices' bases say, the returns' against.
    const QVariantList ventas =
        fila(data::BaseFacturas, "SELECT TOTAL(CASE WHEN FACTURACanal = 'AB' THEN -1 ELSE 1 END * (IFNULL(FACTURABases1, "
                                 "0) + IFNULL(FACTURABases2, 0) + IFNULL(FACTURABases3, 0))) FROM FacturaTabla WHERE "
                                 "SUBSTR(FACTURAFecha, 4, 2) = '12'");
    ASSERT_EQ(ventas.size(), 1);
    EXPECT_DOUBLE_EQ(RedondeaImporte(ventas[0]), 87.5);
}

// A return counts against the month in every figure of the commissions
// whatever sign its units were stored with: typed as returned (+4) in June,
// or, in July, one an earlier version stored with its units negative (-4,
// its row's sale -50,00 and commission -2,50), as the return window now
// refuses to take them: each month's 50,00 and 2,50 come off the invoice's
// 100,00 and 5,00, in the window and on the printed listing and settlement.
TEST_F(CostesYComisiones, UnaDevolucionRestaEnLasComisionesSeaCualSeaElSignoConQueSeGuardo)
{
    compra("100", "6");
    FijaAhora(QDateTime(QDate(2026, 6, 10), QTime(10, 0)));
    venta("FACT", {{"10"}});
    venta("DEVO", {{"4", "12,50"}});
    FijaAhora(QDateTime(QDate(2026, 7, 10), QTime(10, 0)));
    venta("FACT", {{"10"}});
    ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join('|').toStdString();
    // The row such a return left, as its save wrote it.
    {
        data::FilaComision f;
        f.documento = 9;
        f.serie = QStringLiteral("AB");
        f.tipoDocumento = QStringLiteral("DEVO");
        f.articulo = QStringLiteral("0000000001");
        f.linea = 1;
        f.representante = QStringLiteral("0002");
        f.porcentaje = 5;
        f.importeComision = -2.5;
        f.fecha = QStringLiteral("10/07/2026");
        f.importeLinea = -50;
        f.precioCoste = 6;
        f.cantidad = -4;
        f.codigoCliente = QStringLiteral("0000000042");
        ASSERT_TRUE(data::GuardaComision(f));
    }
    masters::ComiRepresent v;
    activa(v);
    escribe(v.Text7(), "2");
    // Sales, commissions, cost of the 6 units kept at 6,00, margin.
    EXPECT_EQ(celdas(*v.fa(), 6), "50,00|2,50|36,00|11,50");
    EXPECT_EQ(celdas(*v.fa(), 7), "50,00|2,50|36,00|11,50");

    activa(v);
    const QString listado = listadoDeComisiones(v);
    EXPECT_TRUE(listado.contains(QRegularExpression(QStringLiteral("Total comisiones\\s+100,00\\s+5,00"))))
        << listado.toStdString();
    FijaAhora(QDateTime(QDate(2026, 8, 1), QTime(10, 0)));
    const QString julio = liquidacion(v, QDate(2026, 7, 1), QDate(2026, 7, 31));
    EXPECT_TRUE(julio.contains(QRegularExpression(QStringLiteral("Total a liquidar\\s+50,00\\s+2,50"))))
        << julio.toStdString();
}
