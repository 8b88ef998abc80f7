// An office's month on a company TORVEX made, through the windows its menu
// opens: a customer's periodic items invoiced by the periodic run (what the
// list bills is what the invoice charges, and the representative earns on
// it as on an invoice typed with the same goods), and expenses typed,
// corrected and deleted in the expense window (a supplier typed short is
// the supplier, a correction works its withholding out again, a deletion
// takes back all its save wrote).

#include "TorvexEnMarcha.h"
#include "PasosDeTorvex.h"

#include "data/Filas.h"
#include "data/companias/Comisiones.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/TiposOperaciones.h"
#include "data/compras/ComprasFacturas.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "data/ventas/Facturas.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/GASTOS.h"
#include "finance/expenses/OperacionesGasto.h"
#include "finance/expenses/RejillaGastos.h"
#include "finance/periodica/FAUTO.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarItem.h"
#include "reports/dialogo/LISTA.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FailingVfs.h"
#include "support/FilasGuardadas.h"
#include "support/TecleoEnRejilla.h"
#include "support/TextoPdf.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

using namespace torvex;
using namespace torvex::test;
using E = finance::EntradaGastos;
using V = finance::ColumnasVencimiento;

namespace {

// The journal lines of an entry: "account|D or H|euros", in line order.
QStringList asiento(const QString &numero)
{
    return FilasGuardadas(data::BaseApuntes,
                          QStringLiteral("SELECT CuentaAsiento, CASE WHEN DebeAsiento <> 0 THEN 'D' ELSE 'H' END, "
                                         "Moneda FROM lineaapunte WHERE NumeroAsiento = ? ORDER BY NumeroLinea"),
                          {numero});
}

// The day of the office's work.
void EsDiecinueveDeDiciembre()
{
    FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
}

// TORVEX on the company its creation path made, on 19/12/2026, with the
// general VAT and its accounts, the cash desk, the sales account.
struct Oficina : TorvexEnMarcha {
    Oficina()
    {
        PreparaFacturacion(instalacion.empresa);
        data::CuentaEnCurso ventas;
        ventas.NumCuenta = QStringLiteral("7000000000");
        ventas.Titulo = QStringLiteral("Ventas de mercaderías");
        EXPECT_TRUE(data::EscribeCuentaPlan(ventas));
    }

    template <class W>
    W *abre(const char *clave, const char *nombre)
    {
        menu(clave);
        W *w = VentanaVisible<W>(nombre);
        EXPECT_NE(w, nullptr) << nombre;
        if (w) {
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(EsperaActiva(w));
        }
        return w;
    }
    static void cierra(QWidget *w)
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// ---- The periodic run ------------------------------------------------------------

// Customer 0000000003, of representative 0002 at 4 %, pays a monthly
// maintenance fee of 50,00 and takes two anchor bolts of 12,50 each month.
struct CuotasDeCliente : Oficina {
    CuotasDeCliente()
    {
        fila(data::RsREPTABLA, {{"REPCODIGO", "0002"}, {"REPDESCRI", "Luis Marín"}, {"REPPORFIJA", 4.0}});
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000003"}, {"CliNombre", "Talleres Ruiz"},
                                     {"CliCif", "B11111111"}, {"CLITARIFA", "A"}, {"CliPGC", 4300000003.0},
                                     {"RepresentanteCodigo", "0002"}});
        data::CuentaEnCurso cliente;
        cliente.NumCuenta = QStringLiteral("4300000003");
        cliente.Titulo = QStringLiteral("Talleres Ruiz");
        EXPECT_TRUE(data::EscribeCuentaPlan(cliente));
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000010"}, {"Descripcion", "Mantenimiento mensual"},
                                      {"TipoIVA", "1"}, {"CuentaVentas", 7000000000.0}, {"TarifaPrecioVenta7", 50.0}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000011"}, {"Descripcion", "Tornillo de anclaje"},
                                      {"TipoIVA", "1"}, {"CuentaVentas", 7000000000.0}, {"TarifaPrecioVenta7", 12.5},
                                      {"Stock", 10.0}});
        const struct {
            const char *articulo, *concepto;
            double linea, unidades, precio;
        } cuotas[] = {{"0000000010", "Mantenimiento mensual", 1, 1, 50}, {"0000000011", "Tornillo de anclaje", 2, 2, 12.5}};
        for (const auto &c : cuotas)
            fila(data::RsclientescycTabla,
                 {{"clientescyccliente", "0000000003"}, {"clientescycarticulo", c.articulo},
                  {"clientescylineas", c.linea}, {"clientescycdescrip", c.concepto},
                  {"clientescycfecvcto", "15/12/2026"}, {"clientescycPE", "01"}, {"clientescycprecio", c.precio},
                  {"clientescycT", "1"}, {"clientescycunidades", c.unidades}});
    }

    // The commission rows of an invoice: article, rate, commission, sale,
    // units, representative, kind.
    static QStringList comisiones(double factura)
    {
        return FilasGuardadas(data::BaseComisiones,
                              QStringLiteral("SELECT COMIARTICULO, COMICOMISION, COMIIMPCOMISION, COMIPRECIOVENTA, "
                                             "COMIUNIDADCOSTE, COMIREPRESENTANTE, COMISIONESDOCUMENTO FROM "
                                             "COMISIONESTAB WHERE COMIDOCUMENTO = ? ORDER BY COMILINEA"),
                              {factura});
    }
    static double stock(const char *articulo)
    {
        EXPECT_TRUE(data::BuscaFila(data::RsArticulosTabla, "ArtCodigoIndice", {QString::fromLatin1(articulo)}));
        return data::RsArticulosTabla->value("Stock").toDouble();
    }
};

TEST(CuotasPeriodicas, LaListaFacturaLoQueLaFacturaCobraYElRepresentanteCobraSuComision)
{
    EsDiecinueveDeDiciembre();
    CuotasDeCliente oficina;
    auto *w = oficina.abre<finance::FAUTO>("M4052", "FAUTO");
    ASSERT_NE(w, nullptr);
    w->DTPicker2()->setDate(QDate(2026, 12, 31));
    w->Picture8()->click();
    ui::FlexGrid *g = w->APAGAR();
    ASSERT_EQ(g->Rows(), 5) << "two items and the total row";

    // Each row bills its units at its price; the run bills their sum.
    const auto fila = [g](int f) {
        return QStringList{g->TextDisplay(f, V::Concepto), g->TextDisplay(f, V::Total)}.join(u'|').toStdString();
    };
    EXPECT_EQ(fila(2), "Mantenimiento mensual|50,00");
    EXPECT_EQ(fila(3), "Tornillo de anclaje|25,00");
    EXPECT_EQ(fila(4), "Total|75,00");
    EXPECT_EQ(w->Etiqueta(15)->text(), "75,00");
    EXPECT_EQ(w->Etiqueta(13)->text(), "75,00") << "collected in cash";
    for (int f : {2, 3}) {
        g->setFocus();
        g->Select(f, V::Facturar);
        QTest::keyClick(g, Qt::Key_Space);
    }
    EXPECT_EQ(w->Etiqueta(17)->text(), "2");
    EXPECT_EQ(w->Etiqueta(16)->text(), "75,00");

    // The run, its invoice printed as the sales cycle prints invoices.
    ASSERT_TRUE(w->Check1()->isChecked());
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresiones")));
    CuandoAparezca<reports::LISTA>("LISTA", [](reports::LISTA *l) {
        l->Comando(QStringLiteral("DOS"));
        l->close();
    });
    oficina.guion.Limpia();
    w->SSListBar1()->ClickItem(w->SSListBar1()->FindItem(QStringLiteral("FACTURA")));
    EXPECT_TRUE(oficina.guion.Errores().isEmpty()) << oficina.guion.Mensajes().join(u'|').toStdString();
    ASSERT_EQ(w->UltimaGeneracion().documentos, 1);
    const double factura = w->UltimaGeneracion().primero;
    EXPECT_EQ(g->Rows(), 2) << "the items are due again in January";
    Oficina::cierra(w);

    // On paper: the bolts' line at 2 × 12,50, base, VAT and total.
    ASSERT_EQ(impresoras.Impresiones().size(), 1u) << oficina.guion.Mensajes().join(u'|').toStdString();
    guardaArtefacto(impresoras.Impresiones()[0].fichero, QStringLiteral("Cuotas-Factura periodica.pdf"));
    const QString papel = textoPdf(impresoras.Impresiones()[0].fichero);
    EXPECT_TRUE(papel.contains(QRegularExpression(QStringLiteral("Tornillo de anclaje\\s+2,00\\s+12,50\\s+21\\s+25,00"))))
        << papel.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(papel, "Base imponible"), 7500) << papel.toStdString();
    EXPECT_EQ(ImporteTrasRotulo(papel, "IVA"), 1575);
    EXPECT_EQ(ImporteTrasRotulo(papel, "TOTAL"), 9075);

    // In the books: the invoice, its entry, and no stock taken out.
    EXPECT_EQ(FilasGuardadas(data::BaseFacturas,
                             QStringLiteral("SELECT FACTURASuma, FACTURAIVA, FACTURATotal, FACTURANumeroAsiento FROM "
                                            "FacturaTabla WHERE FACTURANumero = ?"),
                             {factura})
                  .value(0)
                  .section(u'|', 0, 2),
              "75|15.75|90.75");
    const QString numeroAsiento =
        FilasGuardadas(data::BaseFacturas,
                       QStringLiteral("SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = ?"), {factura})
            .value(0);
    EXPECT_EQ(asiento(numeroAsiento), (QStringList{"4300000003|D|90.75", "7000000000|H|75", "4770000021|H|15.75"}));
    EXPECT_EQ(CuotasDeCliente::stock("0000000011"), 10) << "periodic documents move no stock";

    // The representative earns 4 % of each line, as on the same goods typed
    // as an invoice in the invoice window.
    const QStringList esperadas{"0000000010|4|2|50|1|0002|FACT", "0000000011|4|1|25|2|0002|FACT"};
    EXPECT_EQ(CuotasDeCliente::comisiones(factura), esperadas);
    documents::IMFAC *tecleada = oficina.documento("M4051");
    ASSERT_NE(tecleada, nullptr);
    tecleada->cText72->setFocus();
    teclea(QStringLiteral("3"));
    pulsa(Qt::Key_Return);
    const std::pair<const char *, const char *> lineas[] = {{"10", "1"}, {"11", "2"}};
    for (int l = 0; l < 2; ++l) {
        escribeCelda(*tecleada, l + 1, C::Articulo, QString::fromLatin1(lineas[l].first));
        escribeCelda(*tecleada, l + 1, C::Cantidad, QString::fromLatin1(lineas[l].second));
    }
    lateral(tecleada, "GRABAR");
    ASSERT_EQ(tecleada->Doc().DocumentoCargado, 1) << oficina.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(CuotasDeCliente::comisiones(documents::NumeroInicial(tecleada->cText61->text())), esperadas);
    lateral(tecleada, "SALIR");
}

// ---- The expense window ----------------------------------------------------------

// The adviser 0000000002 bills with a withholding; the VAT at 10 % and the
// withholding at 7 % are there to correct to; deleting a posted purchase
// invoice is allowed in the company window.
struct Gastos : Oficina {
    Gastos()
    {
        const struct {
            const char *codigo, *descripcion;
            double tipo;
        } tipos[] = {{"2", "Reducido", 10}, {"11", "Profesionales", 15}, {"12", "Profesionales nuevos", 7}};
        for (const auto &t : tipos)
            data::EditaOAnadeFila(data::RsIVATAB, "INDIVA", {QString::fromLatin1(t.codigo)}, [&] {
                data::RsIVATAB->setValue("CodiIVA", QString::fromLatin1(t.codigo));
                data::RsIVATAB->setValue("DescIVA", QString::fromLatin1(t.descripcion));
                data::RsIVATAB->setValue("TipoIVA", t.tipo);
                data::RsIVATAB->setValue("RecaIVA", 0.0);
            });
        for (const auto &[codigo, nombre, cuenta] : {std::tuple{"0000000002", "Gestoría Ruiz", 4100000002.0},
                                                     {"0000000003", "Asesores Vila", 4100000003.0}})
            fila(data::RsProveedoresTabla, {{"ProvCodigo", codigo}, {"ProvNombre", QString::fromUtf8(nombre)},
                                            {"ProvCuentaPGC", cuenta}});
    }

    finance::GASTOS *ventana() { return abre<finance::GASTOS>("M5032", "GASTOS"); }

    // The expense typed in the entry row and saved with Enter on its save
    // cell: the entry it was posted under.
    QString graba(finance::GASTOS &w, const std::vector<std::pair<int, QString>> &celdas)
    {
        ui::FlexGrid &g = *w.Grid1();
        for (const auto &[col, texto] : celdas)
            pon(g, col, texto);
        const QString numero = g.TextMatrix(1, E::ColAsiento);
        g.setFocus();
        g.Select(1, E::ColGrabar);
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
        return numero;
    }
    // A cell of the entry row: typed, or for the VAT and withholding codes
    // chosen from the cell's list, whose keys pick by the first digit.
    static void pon(ui::FlexGrid &g, int col, const QString &texto)
    {
        if (col != E::ColIva && col != E::ColIrpf) {
            TecleaEnRejilla(g, 1, col, texto);
            return;
        }
        g.setFocus();
        g.Select(1, col);
        ASSERT_TRUE(g.EditCell());
        g.setEditText(texto);
        ASSERT_TRUE(g.commitEdit());
    }
    // The listed row of an invoice, or -1.
    static int listada(finance::GASTOS &w, const QString &factura)
    {
        for (int f = 2; f < w.Grid1()->Rows(); ++f)
            if (w.Grid1()->TextMatrix(f, E::ColFactura) == factura)
                return f;
        return -1;
    }
    // Its base, VAT, withholding and total as the grid shows them.
    static std::string cifras(finance::GASTOS &w, int f)
    {
        QStringList c;
        for (int col : {E::ColBase, E::ColCuotaIva, E::ColCuotaIrpf, E::ColTotal})
            c << w.Grid1()->TextDisplay(f, col);
        return c.join(u'|').toStdString();
    }
    // The stored invoice: supplier, base, VAT, withholding, total.
    static QString guardada(const QString &factura)
    {
        return FilasGuardadas(data::BaseComprasFacturas,
                              QStringLiteral("SELECT ComprasFacturaNumcli, ComprasFacturaSuma, ComprasFacturaCuotas1, "
                                             "ComprasFacturaRetirpf, ComprasFacturaTotal FROM ComprasFacturaTabla WHERE "
                                             "ComprasFacturaNumero = ? AND ComprasFacturaCanal = 'GS'"),
                              {factura.toDouble()})
            .value(0);
    }
};

// "2" typed as the supplier is supplier 0000000002, as in every other
// window: the row, the stored invoice and the entry name it, and its total
// goes to its account. A code longer than the field is refused there.
TEST(GastosDeLaOficina, ElProveedorTecleadoCortoEsElProveedor)
{
    EsDiecinueveDeDiciembre();
    Gastos oficina;
    finance::GASTOS *w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &g = *w->Grid1();

    oficina.guion.Responde(ui::vbOK);
    TecleaEnRejilla(g, 1, E::ColTipo, QStringLiteral("111"));
    TecleaEnRejilla(g, 1, E::ColProveedor, QStringLiteral("123456789012"));
    EXPECT_EQ(oficina.guion.Mensajes(),
              QStringList{"El código 123456789012 tiene más de 10 cifras y no cabe en su campo. Escriba un código "
                          "más corto."});
    EXPECT_EQ(g.TextMatrix(1, E::ColProveedor), "");
    EXPECT_EQ(g.Col(), E::ColProveedor);
    oficina.guion.Limpia();

    TecleaEnRejilla(g, 1, E::ColProveedor, QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(1, E::ColProveedor), "0000000002");
    EXPECT_EQ(w->Rejilla()->SSPanel5()->text(), "          Gestión de Gastos 4100000002 Gestoría Ruiz");
    const QString numero = oficina.graba(*w, {{E::ColBase, "200"}, {E::ColIva, "01"}, {E::ColIrpf, "11"}});
    EXPECT_EQ(g.TextMatrix(2, E::ColProveedor), "0000000002");
    EXPECT_EQ(Gastos::cifras(*w, 2), "200,00|42,00|30,00|212,00");
    EXPECT_EQ(Gastos::guardada(g.TextMatrix(2, E::ColFactura)), "0000000002|200|42|30|212");
    EXPECT_EQ(asiento(numero), (QStringList{"6290000000|D|200", "4720000021|D|42", "4751000015|H|30",
                                            "4100000002|H|212"}));
    EXPECT_TRUE(oficina.guion.Mensajes().isEmpty()) << oficina.guion.Mensajes().join(u'|').toStdString();
    Oficina::cierra(w);
}

// An expense taken back from the list and corrected, again and again: the
// withholding is worked out again from the base and the code, whichever
// field changed, and the screen, the stored invoice and its entry (posted
// again under its number) say the same.
TEST(GastosDeLaOficina, UnGastoCorregidoVuelveACalcularSuRetencion)
{
    EsDiecinueveDeDiciembre();
    Gastos oficina;
    finance::GASTOS *w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &g = *w->Grid1();
    const QString numero = oficina.graba(
        *w, {{E::ColTipo, "111"}, {E::ColProveedor, "2"}, {E::ColBase, "200"}, {E::ColIva, "01"}, {E::ColIrpf, "11"}});
    const QString factura = g.TextMatrix(2, E::ColFactura);

    const struct {
        const char *caso;
        int col;
        const char *texto, *pantalla, *guardada;
        QStringList asiento;
    } correcciones[] = {
        {"la base", E::ColBase, "300", "300,00|63,00|45,00|318,00", "0000000002|300|63|45|318",
         {"6290000000|D|300", "4720000021|D|63", "4751000015|H|45", "4100000002|H|318"}},
        {"el tipo de IVA", E::ColIva, "02", "300,00|30,00|45,00|285,00", "0000000002|300|30|45|285",
         {"6290000000|D|300", "4720000021|D|30", "4751000015|H|45", "4100000002|H|285"}},
        {"la retención", E::ColIrpf, "12", "300,00|30,00|21,00|309,00", "0000000002|300|30|21|309",
         {"6290000000|D|300", "4720000021|D|30", "4751000015|H|21", "4100000002|H|309"}},
        {"el proveedor", E::ColProveedor, "3", "300,00|30,00|21,00|309,00", "0000000003|300|30|21|309",
         {"6290000000|D|300", "4720000021|D|30", "4751000015|H|21", "4100000003|H|309"}},
        {"sin retención", E::ColIrpf, "", "300,00|30,00|0,00|330,00", "0000000003|300|30|0|330",
         {"6290000000|D|300", "4720000021|D|30", "4751000015|H|0", "4100000003|H|330"}},
    };
    for (const auto &c : correcciones) {
        SCOPED_TRACE(c.caso);
        const int f = Gastos::listada(*w, factura);
        ASSERT_GE(f, 2);
        g.Select(f, E::ColBase);
        emit g.DblClick();
        ASSERT_EQ(g.TextMatrix(1, E::ColFactura), factura);
        Gastos::pon(g, c.col, QString::fromLatin1(c.texto));
        EXPECT_EQ(Gastos::cifras(*w, 1), c.pantalla);
        EXPECT_EQ(oficina.graba(*w, {}), numero) << "posted again under its own number";
        const int listadaAhora = Gastos::listada(*w, factura);
        ASSERT_GE(listadaAhora, 2);
        EXPECT_EQ(Gastos::cifras(*w, listadaAhora), c.pantalla);
        EXPECT_EQ(Gastos::guardada(factura), c.guardada);
        EXPECT_EQ(asiento(numero), c.asiento);
    }
    EXPECT_TRUE(oficina.guion.Mensajes().isEmpty()) << oficina.guion.Mensajes().join(u'|').toStdString();
    Oficina::cierra(w);
}

// An expense deleted in the expense window, from its list with the bar's
// "Eliminar" or Supr, or once taken back into the entry row: asked first,
// it takes its invoice, its line and its entry with it and leaves the other
// expenses as they were. While the company keeps posted purchase invoices
// it is refused, saying where that is changed, and nothing goes.
TEST(GastosDeLaOficina, UnGastoSeEliminaDesdeSuVentanaConTodoLoQueGrabo)
{
    EsDiecinueveDeDiciembre();
    FailingVfs::install();
    alTerminar([] { FailingVfs::clear(); });
    Gastos oficina;
    finance::GASTOS *w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &g = *w->Grid1();
    struct Grabado {
        QString factura, asiento;
    };
    std::vector<Grabado> gastos;
    for (const char *base : {"100", "200", "300"}) {
        const QString asiento = oficina.graba(*w, {{E::ColTipo, "111"},
                                                   {E::ColProveedor, "2"},
                                                   {E::ColBase, QString::fromLatin1(base)},
                                                   {E::ColIva, "01"},
                                                   {E::ColIrpf, "11"}});
        gastos.push_back({g.TextMatrix(2, E::ColFactura), asiento});
    }
    const auto queda = [&](const Grabado &x) {
        return !Gastos::guardada(x.factura).isEmpty() && !asiento(x.asiento).isEmpty() &&
               Gastos::listada(*w, x.factura) >= 2;
    };
    const auto borrado = [&](const Grabado &x) {
        return Gastos::guardada(x.factura).isEmpty() &&
               FilasGuardadas(data::BaseComprasFacturas,
                              QStringLiteral("SELECT COUNT(*) FROM ComprasFacturaSLineas WHERE ComprasFacturaS2Numero = ? "
                                             "AND ComprasFacturaS2Canal = 'GS'"),
                              {x.factura.toDouble()}) == QStringList{"0"} &&
               asiento(x.asiento).isEmpty() && Gastos::listada(*w, x.factura) < 0;
    };
    const auto eliminar = [&] {
        ui::CommandBarTool *t = w->ActiveBar1()->Tools(QStringLiteral("BORRAR"));
        ASSERT_NE(t, nullptr) << "the bar's Eliminar";
        t->action()->trigger();
    };
    const QString pregunta = QStringLiteral("Está a punto de eliminar el gasto de la factura nº %1, con su asiento. "
                                            "¿Seguro que desea eliminarlo?");

    // Locked, as a new company keeps posted purchase invoices.
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbYes).Responde(ui::vbOK);
    g.Select(Gastos::listada(*w, gastos[0].factura), E::ColBase);
    eliminar();
    ASSERT_EQ(oficina.guion.Mensajes().size(), 2) << oficina.guion.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(oficina.guion.Mensajes()[1].contains("apartado Compras, «Permitir modificar facturas contabilizadas»"))
        << oficina.guion.Mensajes()[1].toStdString();
    EXPECT_TRUE(queda(gastos[0]));
    Oficina::cierra(w);
    PermiteCorregirFacturas(oficina.instalacion.empresa, true);
    w = oficina.ventana();
    ASSERT_NE(w, nullptr);

    // "No" keeps it; "Sí" deletes it.
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbNo);
    w->Grid1()->Select(Gastos::listada(*w, gastos[0].factura), E::ColBase);
    eliminar();
    EXPECT_EQ(oficina.guion.Mensajes(), QStringList{pregunta.arg(gastos[0].factura.toInt())});
    EXPECT_TRUE(queda(gastos[0]));
    // A deletion the files refuse half-way changes nothing.
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbYes).Responde(ui::vbOK);
    FailingVfs::failNext(QStringLiteral("ComprasFacturas2026.MDB"), FailingVfs::Op::Write);
    eliminar();
    FailingVfs::clear();
    ASSERT_EQ(oficina.guion.Mensajes().size(), 2) << oficina.guion.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(oficina.guion.Mensajes()[1].startsWith(
        "No se ha podido eliminar el documento. No se ha borrado ninguno de sus datos."))
        << oficina.guion.Mensajes()[1].toStdString();
    EXPECT_TRUE(queda(gastos[0]));
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbYes);
    eliminar();
    EXPECT_TRUE(borrado(gastos[0]));
    EXPECT_TRUE(queda(gastos[1]) && queda(gastos[2])) << "the others stay";

    // Supr on a listed row.
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbYes);
    ui::FlexGrid &lista = *w->Grid1();
    lista.setFocus();
    lista.Select(Gastos::listada(*w, gastos[1].factura), E::ColBase);
    QTest::keyClick(&lista, Qt::Key_Delete);
    EXPECT_EQ(oficina.guion.Mensajes(), QStringList{pregunta.arg(gastos[1].factura.toInt())});
    EXPECT_TRUE(borrado(gastos[1]));

    // Taken back into the entry row: the row starts again empty.
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbYes);
    lista.Select(Gastos::listada(*w, gastos[2].factura), E::ColBase);
    emit lista.DblClick();
    ASSERT_EQ(lista.TextMatrix(1, E::ColFactura), gastos[2].factura);
    lista.Select(1, E::ColBase);
    eliminar();
    EXPECT_EQ(oficina.guion.Mensajes(), QStringList{pregunta.arg(gastos[2].factura.toInt())});
    EXPECT_TRUE(borrado(gastos[2]));
    EXPECT_EQ(lista.TextMatrix(1, E::ColBase), "");
    EXPECT_NE(lista.TextMatrix(1, E::ColFactura), gastos[2].factura);
    EXPECT_EQ(lista.Rows(), 2);

    // Nothing chosen: it says what to do.
    oficina.guion.Limpia();
    oficina.guion.Responde(ui::vbOK);
    lista.Select(1, E::ColBase);
    eliminar();
    EXPECT_EQ(oficina.guion.Mensajes(), QStringList{"Señale en la lista el gasto que desea eliminar."});
    EXPECT_TRUE(oficina.guion.Errores().isEmpty()) << oficina.guion.Errores().join(u'|').toStdString();
    Oficina::cierra(w);
}


// The operation brings its VAT and its withholding: "111" puts the row on
// VAT 01 and withholding 11, "4" on VAT 04 (the general rate with its
// surcharge) and no withholding, whatever the expense before kept. Each
// code column shows its code, and its list opens on it; every rate the
// table has is offered, past a code it lacks (3 here), and so is an
// operation of each: the surcharge's "0004" too. Listed again when the
// window opens, each row shows the codes it was saved with.
TEST(GastosDeLaOficina, LaOperacionTraeSuIvaYSuRetencionALaFila)
{
    EsDiecinueveDeDiciembre();
    Gastos oficina;
    finance::GASTOS *w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &g = *w->Grid1();
    EXPECT_EQ(FilasGuardadas(data::BaseTiposOperaciones, QStringLiteral("SELECT TIPOSCODIGO FROM TIPOSGTS ORDER BY 1")),
              (QStringList{"0001", "0002", "0004", "0111", "0112", "0211", "0212", "0411", "0412"}));

    // The list a code cell opens, as the user sees it: the code shown, the
    // codes offered, and whether the cell is wide enough for it.
    struct Lista {
        QString actual;
        QStringList codigos;
        bool cabe = false;
    };
    const auto lista = [&g](int col) {
        Lista l;
        g.setFocus();
        g.Select(1, col);
        if (!g.EditCell())
            return l;
        if (auto *c = qobject_cast<QComboBox *>(g.editorWidget())) {
            l.actual = c->currentText();
            for (int i = 0; i < c->count(); ++i)
                l.codigos << c->itemText(i);
            l.cabe = c->width() >= c->sizeHint().width();
        }
        g.cancelEdit();
        return l;
    };
    const struct {
        const char *tipo, *base, *iva, *irpf, *cifras, *asiento;
    } gastos[] = {
        {"111", "200", "01", "11", "200,00|42,00|30,00|212,00",
         "6290000000|D|200|4720000021|D|42|4751000015|H|30|4100000002|H|212"},
        {"4", "100", "04", "", "100,00|21,00||126,20",
         "6290000000|D|100|4720000021|D|21|4720000052|D|5.2|4100000002|H|126.2"},
    };
    for (const auto &c : gastos) {
        SCOPED_TRACE(c.tipo);
        TecleaEnRejilla(g, 1, E::ColTipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(g.TextMatrix(1, E::ColIva), QString::fromLatin1(c.iva));
        EXPECT_EQ(g.TextMatrix(1, E::ColIrpf), QString::fromLatin1(c.irpf));
        TecleaEnRejilla(g, 1, E::ColProveedor, QStringLiteral("2"));
        TecleaEnRejilla(g, 1, E::ColBase, QString::fromLatin1(c.base));
        EXPECT_EQ(Gastos::cifras(*w, 1), c.cifras);
        const Lista iva = lista(E::ColIva);
        EXPECT_EQ(iva.actual, QString::fromLatin1(c.iva));
        EXPECT_EQ(iva.codigos, (QStringList{"01", "02", "04"}));
        EXPECT_TRUE(iva.cabe) << "the VAT code column is " << g.ColWidth(E::ColIva) << " twips";
        const Lista irpf = lista(E::ColIrpf);
        EXPECT_EQ(irpf.actual, QString::fromLatin1(c.irpf));
        EXPECT_EQ(irpf.codigos, (QStringList{"11", "12"}));
        EXPECT_TRUE(irpf.cabe) << "the withholding code column is " << g.ColWidth(E::ColIrpf) << " twips";
        if (*c.irpf) {
            EXPECT_TRUE(w->grab().save(artifactDir() + "/GASTOS-operacion-con-retencion.png"));
        }
        EXPECT_EQ(asiento(oficina.graba(*w, {})).join(u'|'), QString::fromLatin1(c.asiento));
    }

    Oficina::cierra(w);
    w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &lista2 = *w->Grid1();
    ASSERT_EQ(lista2.Rows(), 4);
    EXPECT_EQ(lista2.TextMatrix(2, E::ColTipo) + ' ' + lista2.TextMatrix(2, E::ColIva), "0004 04");
    EXPECT_EQ(lista2.TextMatrix(3, E::ColTipo) + ' ' + lista2.TextMatrix(3, E::ColIva) + ' ' +
                  lista2.TextMatrix(3, E::ColIrpf),
              "0111 01 11");
    EXPECT_TRUE(oficina.guion.Mensajes().isEmpty()) << oficina.guion.Mensajes().join(u'|').toStdString();
    Oficina::cierra(w);
}

// An operation whose template posts the VAT to 4720000099, an account no
// rate of the company posts to, brings no VAT code to the row: saved so, the
// expense is refused, naming the operation and that account, nothing is
// stored and the cursor waits on the VAT code. Chosen there (01), it is
// stored with its VAT, which the entry posts where the template says.
TEST(GastosDeLaOficina, UnGastoSinElIvaQueSuOperacionLlevaNoSeGraba)
{
    EsDiecinueveDeDiciembre();
    Gastos oficina;
    // Opened first, the window gives the company its usual operations and their accounts.
    finance::GASTOS *w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &g = *w->Grid1();
    finance::OperacionGasto o;
    o.codigo = QStringLiteral("0050");
    o.descripcion = QStringLiteral("Gasto con IVA a otra cuenta");
    o.lineas = {{1, QStringLiteral("Base"), QStringLiteral("6290000000"), QString(), QStringLiteral("Debe")},
                {2, QStringLiteral("Cta_IVA"), QStringLiteral("4720000099"), QString(), QStringLiteral("Debe")},
                {3, QStringLiteral("Total"), QString(), QString(), QStringLiteral("Haber")}};
    finance::GuardaOperacion(o);
    data::CuentaEnCurso otra;
    otra.NumCuenta = QStringLiteral("4720000099");
    otra.Titulo = QStringLiteral("IVA soportado, otros");
    ASSERT_TRUE(data::EscribeCuentaPlan(otra));

    TecleaEnRejilla(g, 1, E::ColTipo, QStringLiteral("50"));
    EXPECT_EQ(g.TextMatrix(1, E::ColIva), "") << "no rate posts to its account";
    const QString numero = g.TextMatrix(1, E::ColAsiento);
    oficina.guion.Responde(ui::vbOK);
    oficina.graba(*w, {{E::ColProveedor, "2"}, {E::ColBase, "100"}});
    EXPECT_EQ(oficina.guion.Mensajes(),
              QStringList{"La operación 0050 lleva el IVA a la cuenta 4720000099, que no es la cuenta de ningún tipo "
                          "de IVA de la empresa, y el gasto no tiene tipo de IVA: elija su tipo en la columna IVA "
                          "antes de grabarlo, o grábelo con una operación sin IVA."});
    EXPECT_EQ(oficina.guion.Ultima().icono, ui::vbExclamation);
    EXPECT_EQ(g.Rows(), 2) << "nothing listed";
    EXPECT_TRUE(FilasGuardadas(data::BaseComprasFacturas,
                               QStringLiteral("SELECT 1 FROM ComprasFacturaTabla WHERE ComprasFacturaCanal = 'GS'"))
                    .isEmpty());
    EXPECT_TRUE(asiento(numero).isEmpty());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), E::ColIva);
    EXPECT_EQ(Gastos::cifras(*w, 1), "100,00|||100,00") << "the row as it was typed";

    oficina.guion.Limpia();
    oficina.graba(*w, {{E::ColIva, "01"}});
    EXPECT_TRUE(oficina.guion.Mensajes().isEmpty()) << oficina.guion.Mensajes().join(u'|').toStdString();
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(Gastos::cifras(*w, 2), "100,00|21,00||121,00");
    EXPECT_EQ(Gastos::guardada(g.TextMatrix(2, E::ColFactura)), "0000000002|100|21|0|121");
    EXPECT_EQ(asiento(numero), (QStringList{"6290000000|D|100", "4720000099|D|21", "4100000002|H|121"}));
    Oficina::cierra(w);
}

} // namespace

// A day that is none typed into the expense's date and left with Enter is
// refused naming it: the cell's editor stays open with the typing, and the
// row keeps its day. The expense saved with the day typed next is of that day.
TEST(GastosDeLaOficina, UnaFechaQueNoExisteSeRechazaEnLaFila)
{
    EsDiecinueveDeDiciembre();
    Gastos oficina;
    finance::GASTOS *w = oficina.ventana();
    ASSERT_NE(w, nullptr);
    ui::FlexGrid &g = *w->Grid1();
    TecleaEnRejilla(g, 1, E::ColTipo, QStringLiteral("111"));
    TecleaEnRejilla(g, 1, E::ColProveedor, QStringLiteral("2"));
    ASSERT_EQ(g.TextMatrix(1, E::ColFecha), "19/12/2026");
    for (const char *tecleado : {"31/02/2026", "99/07/2026"}) {
        SCOPED_TRACE(tecleado);
        oficina.guion.Limpia();
        oficina.guion.Responde(ui::vbOK);
        TecleaEnRejilla(g, 1, E::ColFecha, QString::fromLatin1(tecleado));
        EXPECT_EQ(oficina.guion.Mensajes(),
                  QStringList{QStringLiteral("«%1» no es una fecha: escriba el día, el mes y el año que existan, como "
                                             "15/03/2026.")
                                  .arg(QString::fromLatin1(tecleado))});
        ASSERT_TRUE(g.isEditing());
        EXPECT_EQ(g.EditText(), tecleado);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(g.TextMatrix(1, E::ColFecha), "19/12/2026");
    }
    oficina.guion.Limpia();
    TecleaEnRejilla(g, 1, E::ColFecha, QStringLiteral("15/03/2026"));
    oficina.graba(*w, {{E::ColBase, "100"}, {E::ColIva, "01"}});
    EXPECT_TRUE(oficina.guion.Mensajes().isEmpty()) << oficina.guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(FilasGuardadas(data::BaseComprasFacturas,
                             QStringLiteral("SELECT ComprasFacturaFecha, ComprasFacturaSuma FROM ComprasFacturaTabla "
                                            "WHERE ComprasFacturaCanal = 'GS'")),
              QStringList{"15/03/2026|100"});
    Oficina::cierra(w);
}
