// An office's first weeks on a company TORVEX made and holds open, through
// the windows a new user opens: a purchase that leaves typed prices alone,
// an invoice in two instalments, its remittance and charge date, an invoice
// corrected after its first receipt was collected, an invoice paid in cash
// beside a bank, and a representative found from the customer window.

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/CuentasImpuestos.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/maestros/Representantes.h"
#include "documents/VentanaDePrueba.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/carga/AperturaDocumento.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "finance/cartera/cartera.h"
#include "CarteraConSuMenu.h"
#include "masters/bancos/Bancos.h"
#include "masters/clientes/Clientes.h"
#include "masters/formaspago/FPAGO.h"
#include "masters/marco/TablaMaestra.h"
#include "masters/representantes/FichaRepresentante.h"
#include "masters/representantes/Representantes.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/VentanasEnPantalla.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/MenusEmergentes.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/FacturaEnInstalacion.h"
#include "support/InstalacionDePrueba.h"
#include "support/MenuEmergente.h"
#include "support/Espera.h"
#include "PasosDeTorvex.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace torvex;
using namespace torvex::test;

namespace {

template <class V>
std::unique_ptr<V> abreVentana()
{
    auto v = std::make_unique<V>();
    v->show();
    QApplication::setActiveWindow(v.get());
    EXPECT_TRUE(torvex::test::EsperaActiva(v.get()));
    return v;
}

// A box typed into and left with Tab.
void escribe(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Tab);
}

void lateral(masters::VentanaMaestro &v, const char *clave)
{
    v.BarraLateral()->ClickItem(v.BarraLateral()->FindItem(QString::fromLatin1(clave)));
}

QList<QVariantList> filas(const dao::DatabaseRef &base, const char *sql, const dao::Params &p = {})
{
    QList<QVariantList> out;
    dao::RecordsetRef rs = base->OpenRecordset(QString::fromLatin1(sql), dao::RecordsetType::Snapshot, p);
    for (; !rs->eof(); rs->MoveNext()) {
        QVariantList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << rs->value(i);
        out << f;
    }
    rs->Close();
    return out;
}

// The company as the README's first steps leave it, opened in this process
// beside the TORVEX that holds its files: VAT at 21 % with its accounts, the
// cash account, a customer, an article priced by hand at 0,125 and 45,50,
// and a bank made in the bank window. The office's day is 19/12/2026.
class PrimerMes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        recursos::InstalaRecursos();
        instalacion.AbreTorvex();
        sesion().UsuarioActivo = instalacion.usuario;
        sesion().EjercicioActivo = instalacion.ejercicio;
        ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
        session::ControlAcceso::CargaUsuarios();
        session::AbreBasesComunes();
        session::leelongi();
        session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
        alTerminar([] { data::CIERRABASES(); });
        // As TORVEX starts: invoices post, purchases load and save.
        documents::InstalaContabilizacion();
        documents::InstalaCompras();
        alTerminar([] {
            documents::FijaPasosContables(nullptr);
            documents::FijaCargaCompras(nullptr);
            documents::FijaGrabacionCompras(nullptr);
        });

        IvaGeneralConSusCuentas(instalacion.empresa);
        for (const auto &[numero, titulo] : {std::pair{"5700000000", "Caja"}, std::pair{"4300000042", "Ferretería Sol"},
                                             std::pair{"7000000000", "Ventas de mercaderías"}}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(numero);
            c.Titulo = QString::fromUtf8(titulo);
            ASSERT_TRUE(data::EscribeCuentaPlan(c));
        }
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                                     {"CLITARIFA", "A"}, {"CliPGC", 4300000042.0}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Clavo de acero"}, {"TipoIVA", "1"},
                                      {"CuentaVentas", 7000000000.0}, {"TarifaPrecioVenta7", 0.125},
                                      {"TarifaPrecioVenta8", 45.5}, {"TarifaPrecioVenta3", 50.0}});

        // The bank the remittances go to, with the accounts its window proposes.
        auto b = abreVentana<masters::Bancos>();
        escribe(qobject_cast<QLineEdit *>(b->Control("Text1")), "2");
        qobject_cast<QLineEdit *>(b->Control("Text2"))->setText(QStringLiteral("Banco del Ebro"));
        QTest::keyClick(b.get(), Qt::Key_G, Qt::AltModifier);
        ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0002"})) << guion.Mensajes().join('|').toStdString();
        ASSERT_EQ(data::RsENTIDAD->value("ENTCTACONTABLE").toDouble(), 5720000002.0);
        guion.Limpia();
    }

    // A payment method for remittances in two instalments, at 30 and 60
    // days, which the customer takes with its terms, as its window stores them.
    void clienteEnDosPlazos()
    {
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0008"}, {"FORMDESCRI", "Giro 30 y 60"}, {"FORMINCLREMESAS", "1"},
                                  {"FORMNUMPLAZOS", 2.0}, {"FORMDIASENTPAGOS", 30.0}, {"FORMDIASDESDEFACT", 30.0},
                                  {"FORMCARTERACONTAB", "0001"}});
        ASSERT_TRUE(data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {"0000000042"}));
        data::GrabaFila(data::RsClientesTabla, [] {
            data::RsClientesTabla->Edit();
            data::RsClientesTabla->setValue("CliFormaPagoCodigo", QStringLiteral("0008"));
            data::RsClientesTabla->setValue("CliNumeroPlazos", 2.0);
            data::RsClientesTabla->setValue("CliDiasEntrePagos", 30.0);
            data::RsClientesTabla->setValue("CliFechaFacturaPrimerPago", 30.0);
        });
    }

    // An invoice of the customer: one line of the article, saved.
    double factura(const char *cantidad)
    {
        VentanaDePrueba w("FACT");
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(cantidad));
        EXPECT_EQ(w.cMaskedEdit1->text(), "19/12/2026");
        w.Command2->click();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        return documents::NumeroInicial(w.cText61->text());
    }
    static QStringList apuntes(const QString &asiento)
    {
        QStringList out;
        for (const QVariantList &f : filas(data::BaseApuntes,
                                            "SELECT CuentaAsiento, DebeAsiento, HaberAsiento FROM lineaapunte WHERE "
                                            "NumeroAsiento = ? ORDER BY NumeroLinea",
                                            {asiento}))
            out << f[0].toString() + (f[1].toDouble() > 0 ? "|D" : "|H");
        return out;
    }

    void permiteCorregirFacturas() { PermiteCorregirFacturas(instalacion.empresa); }

    // The receipt of the invoice marked paid from the portfolio window's
    // menu, the main window's, the prompter answering as given; the main
    // bar is given back as it was.
    void pagadoEnLaCartera(const QString &recibo, double factura, std::initializer_list<int> respuestas)
    {
        EnLaCarteraConSuMenu(factura, recibo, [&](finance::cartera &v, int f) {
            ui::FlexGrid &a = *v.APEGAR();
            a.Select(f, 0);
            guion.Limpia();
            for (const int r : respuestas)
                guion.Responde(r);
            test::RespondeMenu("Pagado", [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
        });
    }

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
};

TEST_F(PrimerMes, UnAlbaranDeCompraDejaLosPreciosTecleadosDeLasTarifasSinMargen)
{
    // The new company's option, as its window offers it.
    EXPECT_EQ(session::estado().ActualizaPreciosVenta, "01");
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Suministros Norte"},
                                    {"ProvCif", "B87654321"}});
    VentanaDePrueba w("CALB");
    w.escribeCodigo("7");
    ASSERT_EQ(w.cText73->text(), "Suministros Norte");
    escribeCelda(w, 1, C::Articulo, "1");
    escribeCelda(w, 1, C::Cantidad, "1000");
    escribeCelda(w, 1, C::Precio, "0,10");
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();

    const QVariantList articulo =
        filas(data::BaseArticulos,
              "SELECT TarifaPrecioVenta7, TarifaPrecioVenta8, TarifaPrecioVenta9, UltCompra FROM ArticulosTabla WHERE "
              "ArtCodigo = '0000000001'")
            .value(0);
    ASSERT_EQ(articulo.size(), 4);
    EXPECT_DOUBLE_EQ(articulo[0].toDouble(), 0.125) << "tariff A, no margin: as typed";
    EXPECT_DOUBLE_EQ(articulo[1].toDouble(), 45.5) << "tariff B, no margin: as typed";
    EXPECT_DOUBLE_EQ(articulo[2].toDouble(), 0.15) << "tariff C, 50 % over the cost";
    EXPECT_EQ(articulo[3].toString(), "0,1");
}

// A click with the mouse on a command of the document's side bar, as the
// user makes it: the focus leaves whatever cell was being typed.
void pulsaLateral(documents::IMFAC &w, const char *clave)
{
    ui::SideBarItem *item = w.SSListBar1->FindItem(QString::fromLatin1(clave));
    ASSERT_TRUE(item);
    QListWidget *lista = item->group()->lista();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(item->item()).center());
    QCoreApplication::processEvents();
}

TEST_F(PrimerMes, UnAlbaranDeCompraRecienGrabadoSaleSinPreguntar)
{
    fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000007"}, {"ProvNombre", "Suministros Norte"},
                                    {"ProvCif", "B87654321"}});
    // The price left with Enter, or still in its cell when the save is clicked.
    for (const bool precioAbierto : {false, true}) {
        SCOPED_TRACE(precioAbierto ? "price cell open" : "price entered");
        guion.Limpia();
        auto w = std::make_unique<VentanaDePrueba>("CALB");
        w->escribeCodigo("7");
        escribeCelda(*w, 1, C::Articulo, "1");
        escribeCelda(*w, 1, C::Cantidad, "1000");
        if (precioAbierto) {
            w->CUERPOFA->setFocus();
            w->CUERPOFA->Select(1, C::Precio);
            teclea("0,20");
        } else {
            escribeCelda(*w, 1, C::Precio, "0,10");
        }
        pulsaLateral(*w, "GRABAR");
        ASSERT_EQ(w->Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        EXPECT_FALSE(w->Doc().Modificado);
        // What the save stored is what the cell showed when it was clicked.
        EXPECT_EQ(filas(data::BaseArticulos, "SELECT UltCompra FROM ArticulosTabla WHERE ArtCodigo = '0000000001'")
                      .value(0)
                      .value(0)
                      .toString(),
                  precioAbierto ? "0,2" : "0,1");
        // A cell opened and left as it was is no change.
        w->CUERPOFA->setFocus();
        w->CUERPOFA->Select(1, C::Cantidad);
        ASSERT_TRUE(w->CUERPOFA->EditCell());
        pulsa(Qt::Key_Return);
        EXPECT_FALSE(w->Doc().Modificado);
        guion.Limpia();
        pulsaLateral(*w, "SALIR");
        EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
        EXPECT_FALSE(w->isVisible());
    }
}

// With the program's screen fit, as TORVEX runs: a window keeps its size
// while the user works in it, so nothing moves under the mouse.
TEST_F(PrimerMes, LaNotaYLaCarteraNoCrecenConLosClics)
{
    ui::InstalaVentanasEnPantalla();
    alTerminar([] { ui::QuitaVentanasEnPantalla(); });
    {
        VentanaDePrueba w("FACT");
        w.resize(900, 650);
        QTest::qWait(50);
        const QSize antes = w.size();
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, "1000");
        pulsaLateral(w, "GRABAR");
        pulsaLateral(w, "NUEVO");
        w.Command7->click();
        QTest::qWait(50);
        EXPECT_EQ(w.size(), antes);
    }
    factura("10");
    auto c = abreVentana<finance::cartera>();
    c->resize(720, 600);
    QTest::qWait(50);
    const QSize antes = c->size();
    ui::FlexGrid &a = *c->APEGAR();
    for (int f = 2; f < a.Rows(); ++f) {
        QTest::mouseClick(a.viewport(), Qt::LeftButton, {}, a.visualRect(a.model()->index(f, 11)).center());
        QTest::keyClick(&a, Qt::Key_Space);
    }
    for (int g : {2, 3, 1})
        c->EligeGrupo(g);
    QTest::qWait(50);
    EXPECT_EQ(c->size(), antes);
}

TEST_F(PrimerMes, DosPlazosDe30Y30VencenALos30YLos60DiasYLaRemesaCargaElUltimo)
{
    ASSERT_NO_FATAL_FAILURE(clienteEnDosPlazos());
    const double numero = factura("1000"); // at 0,13, the company's two decimals: 157,30 with VAT
    ASSERT_EQ(numero, 1);
    const QList<QVariantList> recibos =
        filas(data::BaseRecibosCartera,
              "SELECT ACUCARTERANUMRECIBO, ACUCARTERAVENCIMIENTO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA WHERE "
              "ACUCARTERAFACTURA = 1 ORDER BY ACUCARTERAVENCIMIENTO");
    ASSERT_EQ(recibos.size(), 2) << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(recibos[0][1].toDate(), QDate(2027, 1, 18)) << "30 days after 19/12/2026";
    EXPECT_EQ(recibos[1][1].toDate(), QDate(2027, 2, 17)) << "30 days later";
    EXPECT_DOUBLE_EQ(recibos[0][2].toDouble(), 78.65);
    EXPECT_DOUBLE_EQ(recibos[1][2].toDouble(), 78.65);

    // Both go into a remittance of the bank: its charge date is the later one.
    auto c = abreVentana<finance::cartera>();
    c->resize(1150, 720);
    ui::FlexGrid &a = *c->APEGAR();
    for (int f = 2; f < a.Rows(); ++f) {
        a.Select(f, 11);
        QTest::keyClick(&a, Qt::Key_Space);
    }
    EXPECT_EQ(c->opcionesrec()->TextMatrix(2, 1), "0002 Banco del Ebro");
    guion.Responde(ui::vbOK);
    c->SSListBar1()->ClickItem(c->SSListBar1()->FindItem("REMESACLIENT"));
    ASSERT_EQ(c->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
    EXPECT_TRUE(guion.Ultima().texto.startsWith("Se ha generado la remesa 1 del banco 0002: 2 recibo(s), 157,30.\n"
                                                "Fecha de cargo propuesta: 17/02/2027"))
        << guion.Ultima().texto.toStdString();

    c->EligeGrupo(3);
    int remesa = -1;
    for (int f = 2; f < a.Rows() && remesa < 0; ++f)
        if (c->TipoDeFila(f) == finance::cartera::Fila::Remesa)
            remesa = f;
    ASSERT_GE(remesa, 2);
    EXPECT_EQ(a.TextMatrix(remesa, 9), "17/02/2027");
    // A date before the second receipt falls due is warned of, naming it.
    guion.Limpia();
    guion.Responde(ui::vbOK);
    a.Select(remesa, 9);
    ASSERT_TRUE(a.EditCell());
    a.setEditText(QStringLiteral("18/01/2027"));
    ASSERT_TRUE(a.commitEdit());
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto,
              QStringLiteral("Con fecha de cargo 18/01/2027 el banco cargará antes de su vencimiento los recibos %1 "
                             "(17/02/2027) de la remesa 1. La fecha que no adelanta ningún cargo es 17/02/2027.")
                  .arg(recibos[1][0].toString().trimmed()));
    a.setIsCollapsed(remesa, ui::FlexGrid::OutlineExpanded);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c->grab().save(artifactDir() + "/cartera_remesa_fecha_cargo.png"));
}

// Invoice of 136,40 in two instalments, the first collected from the
// portfolio window's menu, removed from the portfolio as it is collected or
// kept fully paid (and then deleted there), then the invoice corrected to
// 163,68 and saved: 95,48 is what is owed, and the customer's receipts stand
// where its account does.
TEST_F(PrimerMes, UnaFacturaCorregidaTrasCobrarSuPrimerReciboEmiteSoloLoQueQueda)
{
    ASSERT_NO_FATAL_FAILURE(clienteEnDosPlazos());
    ASSERT_NO_FATAL_FAILURE(permiteCorregirFacturas());
    const auto recibos = [](double numero) {
        return filas(data::BaseRecibosCartera,
                     "SELECT ACUCARTERANUMRECIBO, ACUCARTERAIMPORTE, ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA "
                     "WHERE ACUCARTERAFACTURA = ? ORDER BY ACUCARTERAVENCIMIENTO",
                     {numero});
    };
    const auto suma = [](const dao::DatabaseRef &base, const char *sql) {
        return filas(base, sql).value(0).value(0).toDouble();
    };
    // The customer's pending receipts, and its account's balance (the journal keeps pesetas).
    const auto enCartera = [&] {
        return RedondeaImporte(suma(data::BaseRecibosCartera, "SELECT TOTAL(ACUCARTERAIMPPENDIENTE) FROM "
                                                              "ACUCARTERATABLA WHERE ACUCARTERACODIGOCLIENTE = "
                                                              "'0000000042'"));
    };
    const auto enDiario = [&] {
        return RedondeaImporte(suma(data::BaseApuntes, "SELECT TOTAL(DebeAsiento - HaberAsiento) FROM lineaapunte "
                                                       "WHERE CuentaAsiento = '4300000042'") /
                               data::PesetasPorEuro);
    };
    const struct {
        const char *caso;
        int respuesta;              // to whether "Pagado" takes the receipt out of the portfolio
        std::vector<double> quedan; // the invoice's pending amounts after the correction
        const char *aviso;
        const char *borrado; // the refusal to delete the invoice after
        bool elimina = false; // the paid receipt then deleted in the portfolio
    } casos[] = {
        {"quitado de la cartera", ui::vbYes, {95.48}, "tiene cobros por 68,20 de recibos ya quitados de la cartera",
         "El documento %1 tiene cobros por 68,20 de recibos ya quitados de la cartera: no se puede eliminar. Para "
         "eliminarlo, borre antes del diario los asientos de esos cobros."},
        {"saldado en la cartera", ui::vbNo, {0, 95.48}, "ya tienen cobros o están en una remesa",
         "Los recibos del documento %1 ya tienen cobros o están en una remesa: no se puede eliminar. Para eliminarlo, "
         "borre antes del diario los asientos de esos cobros y saque sus recibos de la remesa."},
        // Its collection is left in the journal alone, as if taken out.
        {"saldado y luego eliminado", ui::vbNo, {95.48}, "tiene cobros por 68,20 de recibos ya quitados de la cartera",
         "El documento %1 tiene cobros por 68,20 de recibos ya quitados de la cartera: no se puede eliminar. Para "
         "eliminarlo, borre antes del diario los asientos de esos cobros.",
         true},
    };
    double debido = 0; // what the customer owes across the cases
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        VentanaDePrueba w("FACT");
        w.escribeCodigo("42");
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, "1");
        escribeCelda(w, 1, C::Precio, "112,73");
        w.Command2->click();
        ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        const double numero = documents::NumeroInicial(w.cText61->text());
        const QList<QVariantList> antes = recibos(numero);
        ASSERT_EQ(antes.size(), 2);
        EXPECT_DOUBLE_EQ(antes[0][1].toDouble(), 68.2);
        EXPECT_DOUBLE_EQ(antes[1][1].toDouble(), 68.2);
        debido += 136.4;
        EXPECT_EQ(enDiario(), RedondeaImporte(debido));

        // The portfolio window, its receipt's menu the main window's.
        pagadoEnLaCartera(antes[0][0].toString(), numero, {c.respuesta});
        EXPECT_EQ(guion.Ultima().texto,
                  QStringLiteral("El recibo %1 de la factura %2 se da por cobrado: 68,20. ¿Lo quita de la "
                                 "cartera?\n\nSí: sale de la cartera; su cobro queda en el diario.\nNo: sigue "
                                 "en la cartera, pagado y sin nada pendiente.")
                      .arg(antes[0][0].toString().trimmed())
                      .arg(qint64(numero)))
            << guion.Mensajes().join('|').toStdString();
        debido -= 68.2;
        EXPECT_EQ(enDiario(), RedondeaImporte(debido));
        EXPECT_EQ(recibos(numero).size(), c.respuesta == ui::vbYes ? 1 : 2);
        if (c.elimina) {
            EnLaCarteraConSuMenu(numero, antes[0][0].toString(), [&](finance::cartera &v, int f) {
                ui::FlexGrid &a = *v.APEGAR();
                a.Select(f, 0);
                guion.Limpia();
                guion.Responde(ui::vbYes);
                test::RespondeMenu("Eliminar Recibo", [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); });
            });
            EXPECT_EQ(recibos(numero).size(), 1);
            EXPECT_EQ(enDiario(), RedondeaImporte(debido));
        }

        // Corrected in the invoice's window, still on it.
        w.activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(&w));
        escribeCelda(w, 1, C::Precio, "135,27");
        guion.Limpia();
        guion.Responde(ui::vbOK);
        w.Command2->click();
        debido += 163.68 - 136.4;
        EXPECT_TRUE(guion.Mensajes().join('|').contains(QString::fromUtf8(c.aviso)))
            << guion.Mensajes().join('|').toStdString();
        std::vector<double> quedan;
        for (const QVariantList &r : recibos(numero))
            quedan.push_back(r[2].toDouble());
        EXPECT_EQ(quedan, c.quedan);
        EXPECT_EQ(enDiario(), RedondeaImporte(debido));
        EXPECT_EQ(enCartera(), RedondeaImporte(debido)) << "the portfolio as the ledger";

        // What was collected keeps the invoice: its deletion is refused, saying why,
        // before it is asked about.
        guion.Limpia();
        guion.Responde(ui::vbOK);
        pulsaLateral(w, "BORRAR");
        EXPECT_EQ(guion.Mensajes(), QStringList{QString::fromUtf8(c.borrado).arg(qint64(numero))})
            << guion.Mensajes().join('|').toStdString();
        EXPECT_EQ(recibos(numero).size(), c.quedan.size());
        EXPECT_EQ(enDiario(), RedondeaImporte(debido));
    }
}

// A posted invoice reopened in a new window by its number, corrected and
// saved: its entries are posted again with the new figures, on the
// article's sales account as the first save posted it.
TEST_F(PrimerMes, UnaFacturaContabilizadaSeReabreSeCorrigeYSeVuelveAContabilizar)
{
    ASSERT_NO_FATAL_FAILURE(permiteCorregirFacturas());
    const auto diario = [] {
        QStringList out;
        for (const QVariantList &f :
             filas(data::BaseApuntes, "SELECT CuentaAsiento, ROUND(TOTAL(DebeAsiento - HaberAsiento) / 166.386, 2) "
                                      "FROM lineaapunte GROUP BY CuentaAsiento ORDER BY CuentaAsiento"))
            out << f[0].toString() + "|" + QString::number(f[1].toDouble(), 'f', 2);
        return out;
    };
    // 8 at 0,13: 1,04 and its VAT 0,22, paid in cash as the customer pays.
    const double numero = factura("8");
    ASSERT_EQ(numero, 1);
    EXPECT_EQ(diario(), (QStringList{"4300000042|0.00", "4770000021|-0.22", "5700000000|1.26", "7000000000|-1.04"}));

    VentanaDePrueba w("FACT");
    w.respuestas << QString::number(numero);
    w.Picture8->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1);
    ASSERT_EQ(w.cText72->text(), "0000000042");
    EXPECT_EQ(w.CUERPOFA->TextMatrix(1, C::CuentaVentas), "7000000000") << "the account as it was stored";
    escribeCelda(w, 1, C::Cantidad, "100");
    guion.Limpia();
    w.Command2->click();
    EXPECT_EQ(w.cText61->text(), "0000000001") << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(w.cText69->text(), "15,73");
    EXPECT_EQ(diario(), (QStringList{"4300000042|0.00", "4770000021|-2.73", "5700000000|15.73", "7000000000|-13.00"}))
        << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(filas(data::BaseApuntes, "SELECT COUNT(DISTINCT NumeroAsiento) FROM lineaapunte").value(0).value(0).toInt(), 2)
        << "the invoice's entry and its payment's, each once";
}

TEST_F(PrimerMes, UnaFacturaAlContadoPagaEnLaCajaAunqueHayaUnBanco)
{
    // The customer has no method of its own: the company's first, Contado.
    VentanaDePrueba w("FACT");
    EXPECT_EQ(w.Combo2->currentText(), "9999-CAJA-") << "the cash, though bank 0002 comes first";
    w.escribeCodigo("42");
    escribeCelda(w, 1, C::Articulo, "1");
    escribeCelda(w, 1, C::Cantidad, "8");
    w.Command2->click();
    ASSERT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(w.cText8->text(), "0001");
    EXPECT_EQ(apuntes("0000002"), (QStringList{"5700000000|D", "4300000042|H"}));

    // A bank picked for the invoice takes its payment.
    VentanaDePrueba otra("FACT");
    otra.escribeCodigo("42");
    escribeCelda(otra, 1, C::Articulo, "1");
    escribeCelda(otra, 1, C::Cantidad, "8");
    otra.Combo2->setCurrentIndex(otra.Combo2->findText("0002-Banco del Ebro-", Qt::MatchStartsWith));
    otra.Command2->click();
    ASSERT_EQ(otra.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(apuntes("0000004"), (QStringList{"5720000002|D", "4300000042|H"}));
}

// A method for remittances made in its window: ticking "Incluir en remesas"
// proposes the customers' portfolio kind, the method is not stored without
// one, and an invoice paid by it leaves its receipt where the portfolio
// window opens, in the group "Clientes".
TEST_F(PrimerMes, UnaFormaDePagoConRemesasDejaSusRecibosEnLaCarteraDeClientes)
{
    {
        auto v = abreVentana<masters::FPAGO>();
        const auto caja = [&v](const char *n) { return v->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        lateral(*v, "NUEVA");
        ASSERT_EQ(caja("Text1")->text(), "0008");
        caja("Text2")->insert(QStringLiteral("Giro a 30 días"));
        auto *remesas = v->findChild<QCheckBox *>(QStringLiteral("Check3"));
        QTest::mouseClick(remesas, Qt::LeftButton, {}, QPoint(4, remesas->height() / 2));
        ASSERT_TRUE(remesas->isChecked());
        EXPECT_EQ(caja("Text5")->text(), "0001");
        EXPECT_EQ(caja("Text4")->text(), "Clientes");
        escribe(caja("Text16"), "30");
        // Without its kind it is not stored, and says where it goes.
        caja("Text5")->clear();
        guion.Responde(ui::vbOK);
        QTest::keyClick(v.get(), Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(guion.Mensajes(),
                  QStringList{"Una forma de pago que incluye sus recibos en remesas los deja en una cartera: indíquela "
                              "en «Cartera en Contabilidad» (la de los clientes es la 0001)."});
        EXPECT_FALSE(data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {"0008"}));
        EXPECT_TRUE(caja("Text5")->hasFocus());
        guion.Limpia();
        escribe(caja("Text5"), "1");
        QTest::keyClick(v.get(), Qt::Key_G, Qt::AltModifier);
        EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
    }
    ASSERT_TRUE(data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {"0008"}));
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMCARTERACONTAB").toString(), "0001");
    ASSERT_TRUE(data::BuscaFila(data::RsClientesTabla, "CliCodigoIndice", {"0000000042"}));
    data::GrabaFila(data::RsClientesTabla, [] {
        data::RsClientesTabla->Edit();
        data::RsClientesTabla->setValue("CliFormaPagoCodigo", QStringLiteral("0008"));
    });
    const double numero = factura("100");

    // The portfolio opens on "Clientes", and there the receipt is.
    auto c = abreVentana<finance::cartera>();
    EXPECT_EQ(c->GrupoActual()->Caption(), "Clientes");
    EXPECT_EQ(c->CodigoCartera(), "0001");
    ui::FlexGrid &a = *c->APEGAR();
    int recibos = 0;
    for (int f = 2; f < a.Rows(); ++f)
        recibos += c->TipoDeFila(f) == finance::cartera::Fila::Recibo ? 1 : 0;
    EXPECT_EQ(recibos, 1);
    EXPECT_EQ(filas(data::BaseRecibosCartera, "SELECT ACUCARTERACODIGO FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ?",
                    {numero})
                  .value(0)
                  .value(0)
                  .toString(),
              "0001");
}

TEST_F(PrimerMes, ElRepresentanteQueProponeSuVentanaSeEncuentraDesdeElCliente)
{
    auto r = abreVentana<masters::Representantes>();
    lateral(*r, "NUEVA");
    auto *codigo = r->findChild<QLineEdit *>("Text1");
    EXPECT_EQ(codigo->text(), "0002") << "after the seeded 0001";
    r->findChild<QLineEdit *>("Text2")->insert(QStringLiteral("Ana Pérez"));
    QTest::keyClick(r.get(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(masters::FichaRepresentante::Tabla().Existe("0002"));
    r.reset();

    auto c = abreVentana<masters::Clientes>();
    escribe(c->Caja("Text49"), "42");
    ASSERT_EQ(c->Caja("Text49")->text(), "0000000042");
    guion.Limpia();
    escribe(c->Caja("Text20"), "2");
    EXPECT_EQ(c->Caja("Text20")->text(), "0002");
    EXPECT_EQ(c->Caja("Text3")->text(), "Ana Pérez");
    EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join('|').toStdString();
}

// The customer's first receipt of an invoice of 19/12/2026 collected from
// the portfolio window's menu on a day of another year than the active
// one: refused, naming the year to choose, and nothing of it is written (the
// receipt still owed, the journal as it was). Collected on a day of the
// active year, its entry carries that day in that year's journal.
TEST_F(PrimerMes, UnCobroDeLaCarteraSeAsientaEnElEjercicioDeSuFecha)
{
    ASSERT_NO_FATAL_FAILURE(clienteEnDosPlazos());
    const double numero = factura("1");
    ASSERT_GT(numero, 0);
    const struct {
        const char *caso;
        QDate hoy;
        const char *ejercicio;
        const char *rechazo; // what the journal writer says; nullptr: collected
    } casos[] = {
        {"2026 activo tras Año Nuevo", QDate(2027, 1, 2), "2026",
         "La fecha 02/01/2027 del apunte no está en el ejercicio activo, 2026: el apunte no se ha grabado (asiento "
         "%1, línea 00001).\nPara grabarlo con esa fecha, elija el ejercicio 2027 en la lista de ejercicios de la "
         "barra principal."},
        {"2027 abierto antes de Año Nuevo", QDate(2026, 12, 28), "2027",
         "La fecha 28/12/2026 del apunte no está en el ejercicio activo, 2027: el apunte no se ha grabado (asiento "
         "%1, línea 00001).\nPara grabarlo con esa fecha, elija el ejercicio 2026 en la lista de ejercicios de la "
         "barra principal."},
        {"2027 tras Año Nuevo", QDate(2027, 1, 2), "2027", nullptr},
    };
    const auto pendiente = [&] {
        return filas(data::BaseRecibosCartera,
                     "SELECT ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ? AND "
                     "ACUCARTERANUMRECIBO = '1'",
                     {numero})
            .value(0)
            .value(0)
            .toDouble();
    };
    const double debido = pendiente();
    ASSERT_GT(debido, 0);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FijaAhora(QDateTime(c.hoy, QTime(10, 0)));
        if (sesion().EjercicioActivo != QLatin1String(c.ejercicio)) {
            sesion().EjercicioActivo = QString::fromLatin1(c.ejercicio);
            session::AperturaEmpresa::DeUnaEmpresa(instalacion.empresa);
        }
        const QList<QVariantList> diario =
            filas(data::BaseApuntes, "SELECT NumeroAsiento, FechaAsiento FROM lineaapunte ORDER BY 1, 2");
        const QString siguiente = QStringLiteral("%1").arg(diario.isEmpty() ? 1 : diario.last()[0].toInt() + 1, 7, 10,
                                                            QLatin1Char('0'));
        pagadoEnLaCartera(QStringLiteral("1"), numero, {ui::vbNo, ui::vbOK, ui::vbOK});
        const QList<QVariantList> despues =
            filas(data::BaseApuntes, "SELECT NumeroAsiento, FechaAsiento FROM lineaapunte ORDER BY 1, 2");
        // First the question of what becomes of the receipt.
        const QStringList mensajes = guion.Mensajes();
        ASSERT_FALSE(mensajes.isEmpty());
        EXPECT_TRUE(mensajes[0].startsWith(QStringLiteral("El recibo 1 de la factura %1 se da por cobrado: ").arg(qint64(numero))) &&
                    mensajes[0].contains(QStringLiteral("¿Lo quita de la cartera?")))
            << mensajes[0].toStdString();
        if (c.rechazo) {
            EXPECT_EQ(mensajes.mid(1),
                      (QStringList{QString::fromUtf8(c.rechazo).arg(siguiente),
                                   "El recibo 1 no se ha dado por pagado: su asiento no se ha podido grabar."}));
            EXPECT_EQ(despues, diario);
            EXPECT_DOUBLE_EQ(pendiente(), debido);
        } else {
            EXPECT_EQ(mensajes.size(), 1) << mensajes.join('|').toStdString();
            ASSERT_EQ(despues.size(), diario.size() + 2);
            for (const QVariantList &l : despues.mid(diario.size()))
                EXPECT_EQ(l[1].toString(), "02/01/2027");
            EXPECT_DOUBLE_EQ(pendiente(), 0);
        }
    }
}

} // namespace
