// Who owes what, on a company TORVEX made, through the windows an office
// opens: a purchase's receipts wait among the suppliers', a remittance and
// its bank's risk account keep what is still at the bank after a credit and
// an unpaid receipt, the customer's account statement bills invoices less
// returns and owes what the ledger says, and a return corrected past zero
// charges its customer.

#include "data/CierraBases.h"
#include "data/Filas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/contabilidad/CuentasPlan.h"
#include "data/contabilidad/GrabacionApuntes.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/BarraPrincipal.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "documents/VentanaDePrueba.h"
#include "documents/compras/InstalacionCompras.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "documents/grabacion/PasosDocumento.h"
#include "documents/motor/Conversiones.h"
#include "finance/cartera/cartera.h"
#include "exchange/contable/exportdamb.h"
#include "masters/bancos/Bancos.h"
#include "masters/formaspago/FPAGO.h"
#include "platform/core/Redondeo.h"
#include "platform/core/Reloj.h"
#include "platform/report/Impresoras.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/Formats.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "platform/ui/grid/FlexGrid.h"
#include "reports/listings/ListImp.h"
#include "resources/Recursos.h"
#include "session/empresa/EMPRESA.h"
#include "session/inicio/BasesComunes.h"
#include "session/inicio/ControlAcceso.h"
#include "session/inicio/EstadoSesion.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/MenusEmergentes.h"
#include "session/mando/ValoresMando.h"
#include "session/principal/AperturaEmpresa.h"
#include "session/principal/OpcionesEmpresa.h"
#include "support/FacturaEnInstalacion.h"
#include "support/FilasGuardadas.h"
#include "support/LibrosDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/MenuEmergente.h"
#include "support/TextoPdf.h"
#include "PasosDeTorvex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QMenu>
#include <QTreeWidget>
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"

#include <memory>

using namespace torvex;
using namespace torvex::test;

namespace {

using finance::cartera;
using Fila = cartera::Fila;

// The main window's menus, whose portfolio pop-up the portfolio window borrows.
struct MenusDeTorvex {
    QWidget ventana;
    ui::CommandBar *barra = new ui::CommandBar(&ventana, QStringLiteral("menus"));
    MenusDeTorvex()
    {
        session::MenuPrincipal::Construye(barra);
        QObject::connect(barra, &ui::CommandBar::ToolClick,
                         [this](const QString &clave) { session::MenusEmergentes(barra).Elige(clave); });
    }
};

// The ledger balance of an account (debit less credit), in euros: the
// journal keeps pesetas.
double saldo(const QString &cuenta)
{
    return SaldoEnEuros(cuenta);
}

// The company as the README's first steps leave it, opened in this process:
// VAT at 21 % with its accounts, a customer and a supplier who both pay by a
// method of two instalments at 30 and 60 days made in its window, an
// article, and a bank made in the bank window. The day is 19/12/2026.
class QuienDebeQue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alTerminar([antes = session::estado()] { session::estado() = antes; });
        alTerminar([mando = session::mando()] { session::mando() = mando; });
        FijaAhora(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
        alTerminar([] { FijaAhora(QDateTime()); });
        recursos::InstalaRecursos();
        instalacion.AbreConSusOpciones();
        session::mando().PaginaInicialCartera = 0;
        // As TORVEX starts: invoices post, purchases load and save.
        documents::InstalaContabilizacion();
        documents::InstalaCompras();
        alTerminar([] {
            documents::FijaPasosContables(nullptr);
            documents::FijaCargaCompras(nullptr);
            documents::FijaGrabacionCompras(nullptr);
        });
        IvaGeneralConSusCuentas(instalacion.empresa);
        for (const auto &[numero, titulo] :
             {std::pair{"5700000000", "Caja"}, std::pair{"4300000042", "Ferretería Sol"},
              std::pair{"4000000070", "Tornillería Norte"}, std::pair{"7000000000", "Ventas de mercaderías"}}) {
            data::CuentaEnCurso c;
            c.NumCuenta = QString::fromLatin1(numero);
            c.Titulo = QString::fromUtf8(titulo);
            ASSERT_TRUE(data::EscribeCuentaPlan(c));
        }
        {
            auto b = std::make_unique<masters::Bancos>();
            activa(*b);
            escribe(qobject_cast<QLineEdit *>(b->Control("Text1")), "2");
            qobject_cast<QLineEdit *>(b->Control("Text2"))->setText(QStringLiteral("Banco del Ebro"));
            QTest::keyClick(b.get(), Qt::Key_G, Qt::AltModifier);
            ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0002"}))
                << guion.Mensajes().join('|').toStdString();
        }
        // "Giro 30/60", ticked for remittances: each side's portfolio proposed.
        {
            auto v = std::make_unique<masters::FPAGO>();
            activa(*v);
            v->BarraLateral()->ClickItem(v->BarraLateral()->FindItem(QStringLiteral("NUEVA")));
            ASSERT_EQ(caja(*v, "Text1")->text(), "0008");
            caja(*v, "Text2")->insert(QStringLiteral("Giro 30/60"));
            auto *remesas = v->findChild<QCheckBox *>(QStringLiteral("Check3"));
            QTest::mouseClick(remesas, Qt::LeftButton, {}, QPoint(4, remesas->height() / 2));
            propuestas = {caja(*v, "Text5")->text(), caja(*v, "Text4")->text(), caja(*v, "Text6")->text(),
                          caja(*v, "Text7")->text()};
            escribe(caja(*v, "Text14"), "2");
            escribe(caja(*v, "Text15"), "30");
            escribe(caja(*v, "Text16"), "30");
            // The purchases' side given the customers' portfolio: refused, saying why.
            escribe(caja(*v, "Text6"), "1");
            guion.Responde(ui::vbOK);
            QTest::keyClick(v.get(), Qt::Key_G, Qt::AltModifier);
            rechazoDeCompras = guion.Mensajes();
            guardadaConClientes = data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {"0008"});
            guion.Limpia();
            escribe(caja(*v, "Text6"), "2");
            QTest::keyClick(v.get(), Qt::Key_G, Qt::AltModifier);
            ASSERT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
        }
        fila(data::RsClientesTabla, {{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"},
                                     {"CliCif", "B12345678"}, {"CLITARIFA", "A"}, {"CliPGC", 4300000042.0},
                                     {"CliFormaPagoCodigo", "0008"}, {"CliNumeroPlazos", 2.0},
                                     {"CliDiasEntrePagos", 30.0}, {"CliFechaFacturaPrimerPago", 30.0}});
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000070"}, {"ProvNombre", "Tornillería Norte"},
                                        {"ProvCif", "B87654321"}, {"ProvCuentaPGC", 4000000070.0},
                                        {"ProvFormaPagoCodigo", "0008"}});
        fila(data::RsArticulosTabla, {{"ArtCodigo", "0000000001"}, {"Descripcion", "Tornillo"}, {"TipoIVA", "1"},
                                      {"CuentaVentas", 7000000000.0}});
    }

    static QLineEdit *caja(QWidget &v, const char *nombre) { return v.findChild<QLineEdit *>(nombre); }

    // A document of the kind typed for its party: one line of the article
    // at that price and quantity, saved; its number.
    double documento(const char *tipo, const char *serie, const char *tercero, const char *cantidad,
                     const char *precio)
    {
        VentanaDePrueba w(tipo, serie);
        return graba(w, tercero, cantidad, precio);
    }
    // The same typed in a window that stays open.
    double graba(VentanaDePrueba &w, const char *tercero, const char *cantidad, const char *precio)
    {
        w.escribeCodigo(QString::fromLatin1(tercero));
        escribeCelda(w, 1, C::Articulo, "1");
        escribeCelda(w, 1, C::Cantidad, QString::fromLatin1(cantidad));
        escribeCelda(w, 1, C::Precio, QString::fromLatin1(precio));
        w.Command2->click();
        EXPECT_EQ(w.Doc().DocumentoCargado, 1) << guion.Mensajes().join('|').toStdString();
        return documents::NumeroInicial(w.cText61->text());
    }

    // The portfolio window, its pop-up menu the main window's.
    std::unique_ptr<cartera> abreCartera()
    {
        data::FijaBarraPrincipal(menus.barra);
        auto c = std::make_unique<cartera>();
        c->resize(1150, 720);
        activa(*c);
        return c;
    }
    static void grupo(cartera &c, const char *caption)
    {
        const QList<ui::SideBarGroup *> &g = c.SSListBar1()->GroupList();
        for (int i = 0; i < g.size(); ++i)
            if (g[i]->Caption() == QLatin1String(caption))
                return c.EligeGrupo(i + 1);
        ADD_FAILURE() << "no group " << caption;
    }
    // The rows of a kind: "receipt|invoice|series and year|pending" each.
    static QStringList recibos(cartera &c, Fila tipo = Fila::Recibo)
    {
        QStringList out;
        const ui::FlexGrid &a = *c.APEGAR();
        for (int f = 2; f < a.Rows(); ++f)
            if (c.TipoDeFila(f) == tipo)
                out << QStringList{a.TextMatrix(f, 0).trimmed(), a.TextMatrix(f, tipo == Fila::Recibo ? 2 : 3),
                                   a.TextMatrix(f, 5), a.TextMatrix(f, 10)}
                           .join('|');
        return out;
    }
    static int filaDe(cartera &c, Fila tipo, const QString &numero, const QString &factura)
    {
        const ui::FlexGrid &a = *c.APEGAR();
        for (int f = 2; f < a.Rows(); ++f)
            if (c.TipoDeFila(f) == tipo && a.TextMatrix(f, 0).trimmed() == numero
                && a.TextMatrix(f, tipo == Fila::Recibo ? 2 : 3) == factura)
                return f;
        ADD_FAILURE() << "no row of receipt " << numero.toStdString() << " of invoice " << factura.toStdString();
        return -1;
    }
    // The row of a receipt by its invoice, the series and year shown and its
    // amount: numbers repeat across series.
    static int filaPor(cartera &c, Fila tipo, const QString &factura, const QString &serie, double importe)
    {
        const ui::FlexGrid &a = *c.APEGAR();
        for (int f = 2; f < a.Rows(); ++f)
            if (c.TipoDeFila(f) == tipo && a.TextMatrix(f, tipo == Fila::Recibo ? 2 : 3) == factura
                && a.TextMatrix(f, 5) == serie && ui::LeeNumero(a.TextMatrix(f, 8)) == importe)
                return f;
        ADD_FAILURE() << "no row of invoice " << factura.toStdString() << " " << serie.toStdString() << " for "
                      << importe;
        return -1;
    }
    static void menu(cartera &c, int fila, const QString &entrada, bool enSubmenu = false)
    {
        ui::FlexGrid &a = *c.APEGAR();
        a.Select(fila, 0);
        RespondeMenu(entrada, [&] { emit a.MouseUp(Qt::RightButton, {}, QPoint(5, 5)); }, enSubmenu);
        c.activateWindow();
    }
    static void marca(cartera &c, int fila)
    {
        c.APEGAR()->Select(fila, 11);
        QTest::keyClick(c.APEGAR(), Qt::Key_Space);
    }
    static void pulsa(cartera &c, const QString &item) { c.SSListBar1()->ClickItem(c.SSListBar1()->FindItem(item)); }

    // The open receipts of a side and party, outside any remittance: what the
    // party's ledger account stands for.
    static double abiertos(const char *lado, const char *tercero)
    {
        return RedondeaImporte(
            FilasGuardadas(data::BaseRecibosCartera,
                           "SELECT TOTAL(ACUCARTERAIMPPENDIENTE) FROM ACUCARTERATABLA WHERE ACUCARTERALADO = ? AND "
                           "ACUCARTERACODIGOCLIENTE = ? AND TRIM(COALESCE(ACUCARTERARNUMREMESAS, '')) = ''",
                           {QString::fromLatin1(lado), QString::fromLatin1(tercero)})
                .value(0)
                .toDouble());
    }

    // Series 01, given in the company window.
    void serie01()
    {
        session::EMPRESA e;
        activa(e);
        escribe(e.Caja("Text14"), instalacion.empresa);
        escribe(e.Caja("Text23"), "01");
        escribe(e.Caja("Text24"), "Mostrador");
        e.Comando("GRABAR");
        e.close();
    }

    InstalacionDePrueba instalacion;
    ui::DialogosGuion guion;
    MenusDeTorvex menus;
    QStringList propuestas;       // the method window's kinds, code and name, sales then purchases
    QStringList rechazoDeCompras; // what it said of the customers' kind for purchases
    bool guardadaConClientes = true;
};

// The method window proposes each side its own portfolio, and never stores
// the customers' for purchases. A purchase invoice by that method leaves its
// receipts among the suppliers', where they are paid; none shows among the
// customers', none goes into a customer remittance or moves there.
TEST_F(QuienDebeQue, LosRecibosDeUnaCompraSoloEstanEnLaCarteraDeProveedores)
{
    EXPECT_EQ(propuestas, (QStringList{"0001", "Clientes", "0002", "Proveedores"}));
    EXPECT_EQ(rechazoDeCompras,
              QStringList{"La cartera 0001 es de cobros a clientes: los recibos de las compras se pagan desde una "
                          "cartera de pagos (la de los proveedores es la 0002), nunca se remesan como de un cliente."});
    EXPECT_FALSE(guardadaConClientes);
    ASSERT_TRUE(data::BuscaFila(data::RsFORMASPAGO, "FORMASPAGOINDICE", {"0008"}));
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMCARTERACONTAB").toString(), "0001");
    EXPECT_EQ(data::RsFORMASPAGO->value("FORMCARTERACOMPRAS").toString(), "0002");

    // 100 units at 1,00 with VAT: 121,00, in one receipt (the supplier's
    // terms are the invoice's own).
    const double compra = documento("CFAC", "00", "70", "100", "1");
    ASSERT_EQ(compra, 1);
    EXPECT_EQ(FilasGuardadas(data::BaseRecibosCartera,
                             "SELECT ACUCARTERACODIGO, ACUCARTERALADO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA"),
              QStringList{"0002|C|121"});
    EXPECT_EQ(saldo("4000000070"), -121.0);

    auto c = abreCartera();
    EXPECT_EQ(c->GrupoActual()->Caption(), "Clientes");
    EXPECT_TRUE(recibos(*c).isEmpty()) << recibos(*c).join('\n').toStdString();
    grupo(*c, "Proveedores");
    const QStringList suyos = recibos(*c);
    ASSERT_EQ(suyos.size(), 1);
    const QString numero = suyos[0].section('|', 0, 0);

    // Sent among the customers' from the menu: refused, and it stays.
    guion.Limpia();
    guion.Responde(ui::vbOK);
    menu(*c, filaDe(*c, Fila::Recibo, numero, "1"), "Clientes", true);
    EXPECT_EQ(guion.Mensajes(), QStringList{QStringLiteral("El recibo %1 de la factura 1 es de una compra, que se paga "
                                                           "al proveedor: no se mueve a la cartera 0001, que es de "
                                                           "cobros a clientes.")
                                                .arg(numero)});
    EXPECT_EQ(recibos(*c).size(), 1);

    // Ticked for a remittance from the suppliers' group: left out, saying why.
    marca(*c, filaDe(*c, Fila::Recibo, numero, "1"));
    guion.Limpia();
    guion.Responde(ui::vbOK);
    pulsa(*c, QStringLiteral("REMESAPROVEED"));
    EXPECT_TRUE(c->NumeroRemesaEnCurso.isEmpty());
    EXPECT_EQ(guion.Mensajes(),
              QStringList{QStringLiteral("Los recibos siguientes son de facturas de compra: se pagan al proveedor "
                                         "desde la cartera de proveedores, el banco no los cobra y no se incluyen en "
                                         "la remesa: %1.")
                              .arg(numero)});
    EXPECT_TRUE(FilasGuardadas(data::BaseRecibosCartera, "SELECT REMESANUMERO FROM REMESAS").isEmpty());

    // Paid from its own group: the supplier's account is debited.
    guion.Limpia();
    guion.Responde(ui::vbYes);
    menu(*c, filaDe(*c, Fila::Recibo, numero, "1"), "Pagado");
    EXPECT_EQ(saldo("4000000070"), 0.0);
    EXPECT_EQ(abiertos("C", "0000000070"), 0.0) << "the portfolio as the ledger";
    EXPECT_TRUE(recibos(*c).isEmpty());
}

// Three invoices and a return of one customer, as the issue met them: an
// invoice of 363,00 in two receipts, the first collected, corrected to
// 375,10 (193,60 left due); 61,15 and 56,27 in two receipts each; a return
// of 75,63. The receipts of 193,60, 30,58 and 28,14 go to the bank for
// discount (252,32); the bank credits 28,14 on its own and returns 30,58
// unpaid. The remittance and its risk account then hold 193,60, what is
// still at the bank; the account statement bills 416,89 and says 207,25 is
// owed: the customer's ledger account (13,65) and what is at the bank.
TEST_F(QuienDebeQue, LaRemesaSuRiesgoYElEstadoDeCuentasDicenLoQueSeDebe)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(instalacion.empresa));
    // 300,00 and its VAT, in two receipts of 181,50.
    auto w = std::make_unique<VentanaDePrueba>("FACT");
    ASSERT_EQ(graba(*w, "42", "1", "300"), 1);
    {
        auto c = abreCartera();
        const int primero = filaPor(*c, Fila::Recibo, "1", "00/2026", 181.5);
        ASSERT_GE(primero, 2);
        guion.Limpia();
        guion.Responde(ui::vbNo);
        menu(*c, primero, "Pagado");
        ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('|').toStdString();
        EXPECT_EQ(guion.Ultima().texto,
                  "El recibo 1 de la factura 1 se da por cobrado: 181,50. ¿Lo quita de la cartera?\n\nSí: sale de "
                  "la cartera; su cobro queda en el diario.\nNo: sigue en la cartera, pagado y sin nada pendiente.");
        data::FijaBarraPrincipal(&w->barrasup);
    }
    activa(*w);
    escribeCelda(*w, 1, C::Precio, "310");
    guion.Limpia();
    guion.Responde(ui::vbOK);
    w->Command2->click();
    EXPECT_TRUE(guion.Mensajes().join('|').contains("los pendientes se emiten por lo que queda, 193,60."))
        << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(w->cText69->text(), "375,10");
    w.reset();
    EXPECT_EQ(documento("FACT", "00", "42", "1", "50,54"), 2);
    EXPECT_EQ(documento("FACT", "00", "42", "1", "46,50"), 3);
    EXPECT_EQ(documento("DEVO", "AB", "42", "1", "62,50"), 1);
    EXPECT_EQ(saldo("4300000042"), 235.39) << "416,89 billed, 181,50 collected";

    // The customer's receipts, each with its invoice's series and year.
    auto c = abreCartera();
    const QStringList lista = recibos(*c);
    for (const char *r : {"1|00/2026|193,6", "1|00/2026|0", "2|00/2026|30,58", "2|00/2026|30,57", "3|00/2026|28,14",
                          "3|00/2026|28,13", "1|AB/2026|-37,82", "1|AB/2026|-37,81"}) {
        const QString buscada = QString::fromUtf8(r);
        EXPECT_EQ(std::count_if(lista.begin(), lista.end(), [&](const QString &l) { return l.section('|', 1) == buscada; }),
                  1)
            << r << "\n" << lista.join('\n').toStdString();
    }
    for (const auto &[factura, importe] : {std::pair{"1", 193.6}, std::pair{"2", 30.58}, std::pair{"3", 28.14}})
        marca(*c, filaPor(*c, Fila::Recibo, factura, "00/2026", importe));
    EXPECT_EQ(c->Label10()->text(), "252,32");
    EXPECT_EQ(c->opcionesrec()->TextMatrix(3, 1), "Recibos al Descuento");
    guion.Limpia();
    guion.Responde(ui::vbOK);
    pulsa(*c, QStringLiteral("REMESACLIENT"));
    ASSERT_EQ(c->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
    ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0002"}));
    const QString riesgoDescuento = data::RsENTIDAD->value("ENTCTARIESGODTO").toString().trimmed();
    const QString riesgoCobro = data::RsENTIDAD->value("ENTCTARIESGO").toString().trimmed();
    ASSERT_NE(riesgoDescuento, riesgoCobro);
    EXPECT_EQ(saldo(riesgoDescuento), 252.32);

    // The bank credits 28,14 on its own, into its account, today.
    grupo(*c, "Remesas");
    ui::FlexGrid &a = *c->APEGAR();
    const auto remesa = [&] {
        for (int f = 2; f < a.Rows(); ++f)
            if (c->TipoDeFila(f) == Fila::Remesa) {
                a.setIsCollapsed(f, ui::FlexGrid::OutlineExpanded);
                return f;
            }
        return -1;
    };
    ASSERT_GE(remesa(), 2);
    menu(*c, filaPor(*c, Fila::ReciboRemesa, "3", "00/2026", 28.14), "Recibo Abonado");
    ASSERT_TRUE(c->SSPanel6()->isVisible());
    EXPECT_EQ(c->Combo1()->currentText(), "0002 - Banco del Ebro");
    EXPECT_EQ(c->dtfecha()->date(), QDate(2026, 12, 19));
    guion.Limpia();
    c->Boton("Command6")->click();
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
    ASSERT_GE(remesa(), 2);
    EXPECT_EQ(ui::LeeNumero(a.TextMatrix(remesa(), 10)), 224.18) << "252,32 less 28,14";
    // And returns 30,58 unpaid.
    menu(*c, filaPor(*c, Fila::ReciboRemesa, "2", "00/2026", 30.58), "Recibo Impagado");
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
    ASSERT_GE(remesa(), 2);
    EXPECT_EQ(ui::LeeNumero(a.TextMatrix(remesa(), 10)), 193.6) << "the header's Pendiente";

    // Each risk account holds what is still at the bank; the customer owes the rest.
    EXPECT_EQ(saldo(riesgoDescuento), 193.6);
    EXPECT_EQ(saldo(riesgoCobro), 0.0);
    EXPECT_EQ(saldo("5720000002"), 209.64) << "the receipt collected by bank and the one it credited";
    EXPECT_EQ(saldo("4300000042"), 13.65);
    EXPECT_EQ(abiertos("V", "0000000042"), 13.65) << "the portfolio as the ledger";
    c.reset();

    // Informes → Ventas → Estado de Cuentas, printed for the customer.
    report::ImpresorasPrueba impresoras({QStringLiteral("Oficina")}, freshDir(QStringLiteral("impresas")));
    report::FijaImpresoraActual(QStringLiteral("Oficina"));
    auto l = std::make_unique<reports::ListImp>();
    ASSERT_TRUE(l->EligeNodo(QStringLiteral("D9")));
    l->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(QDate(2026, 1, 1));
    l->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 31));
    const char *rangos[] = {"0000000042", "0000000042", "1", "99"};
    for (int i = 0; i < 4; ++i)
        l->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1))->setText(QString::fromLatin1(rangos[i]));
    guion.Limpia();
    l->Visualiza(2);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('\n').toStdString();
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    const QString texto = textoPdf(impresoras.Impresiones()[0].fichero);
    l->Salir();
    EXPECT_EQ(ImporteTrasRotulo(texto, QStringLiteral("Total facturado:")), 41689) << texto.toStdString();
    const QRegularExpressionMatch total =
        QRegularExpression(QStringLiteral("Total del cliente:\\s+([-\\d.,]+)\\s+([-\\d.,]+)\\s+([-\\d.,]+)"))
            .match(texto);
    ASSERT_TRUE(total.hasMatch()) << texto.toStdString();
    EXPECT_EQ(total.captured(1), "416,89") << "what the receipts were issued for";
    EXPECT_EQ(total.captured(2), "209,64") << "181,50 collected, 28,14 credited by the bank";
    EXPECT_EQ(total.captured(3), "207,25") << texto.toStdString();
    // The credited receipt shows paid; the returned one shows once.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("28,14\\s+28,14\\s+0,00")).match(texto).hasMatch())
        << texto.toStdString();
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("\\s30,58\\s+0,00\\s+30,58\\n"))), 1)
        << texto.toStdString();
}

// A remittance of the two receipts of 181,50 (due 18/01/2027 and
// 17/02/2027) is charged on 17/02/2027, and keeps that day when the receipt
// due last comes back unpaid; a day the user types instead is the
// remittance's from then on, read again or with the window opened again.
TEST_F(QuienDebeQue, LaRemesaConservaSuFechaDeCargo)
{
    ASSERT_EQ(documento("FACT", "00", "42", "1", "300"), 1);
    auto c = abreCartera();
    ui::FlexGrid &a = *c->APEGAR();
    for (int f = 2; f < a.Rows(); ++f)
        if (c->TipoDeFila(f) == Fila::Recibo)
            marca(*c, f);
    guion.Limpia();
    guion.Responde(ui::vbOK);
    pulsa(*c, QStringLiteral("REMESACLIENT"));
    ASSERT_EQ(c->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
    grupo(*c, "Remesas");
    const auto cargo = [&] {
        for (int f = 2; f < a.Rows(); ++f)
            if (c->TipoDeFila(f) == Fila::Remesa) {
                a.setIsCollapsed(f, ui::FlexGrid::OutlineExpanded);
                return std::pair{f, a.TextMatrix(f, 9)};
            }
        return std::pair{-1, QString()};
    };
    EXPECT_EQ(cargo().second, "17/02/2027");

    int ultimo = -1;
    for (int f = 2; f < a.Rows(); ++f)
        if (c->TipoDeFila(f) == Fila::ReciboRemesa && a.TextMatrix(f, 4) == "17/02/2027")
            ultimo = f;
    ASSERT_GE(ultimo, 2);
    guion.Limpia();
    menu(*c, ultimo, "Recibo Impagado");
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
    EXPECT_EQ(FilasGuardadas(data::BaseRecibosCartera, QStringLiteral("SELECT COUNT(*) FROM ACUCARTERATABLA WHERE "
                                                                       "ACUCARTERARECIBOIMPAGADO = '1'")),
              QStringList{"1"});
    EXPECT_EQ(cargo().second, "17/02/2027") << "the day it was charged";

    const int remesa = cargo().first;
    ASSERT_GE(remesa, 2);
    guion.Limpia();
    a.Select(remesa, 9);
    ASSERT_TRUE(a.EditCell());
    a.setEditText(QStringLiteral("20/02/2027"));
    ASSERT_TRUE(a.commitEdit());
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join('|').toStdString();
    grupo(*c, "Clientes");
    grupo(*c, "Remesas");
    EXPECT_EQ(cargo().second, "20/02/2027");
    c.reset();
    c = abreCartera();
    grupo(*c, "Remesas");
    ui::FlexGrid &otra = *c->APEGAR();
    int fila = -1;
    for (int f = 2; f < otra.Rows() && fila < 0; ++f)
        if (c->TipoDeFila(f) == Fila::Remesa)
            fila = f;
    ASSERT_GE(fila, 2);
    EXPECT_EQ(otra.TextMatrix(fila, 9), "20/02/2027");
}

// An invoice of 75,63 (5 units at 12,50) in two receipts, one collected
// with "Pagado"; then a line's units changed from 5 to -8, so that the
// invoice charges -121,00: the customer is owed that and the 37,81
// collected, 158,81, in the portfolio as in the ledger. A return of 75,63
// corrected the same way is refused, where the -8 is typed and at the save,
// since a return's units are those given back: what the customer is owed
// stays as it was.
TEST_F(QuienDebeQue, UnDocumentoCorregidoMasAllaDeCeroDejaLoQueSeDebe)
{
    ASSERT_NO_FATAL_FAILURE(PermiteCorregirFacturas(instalacion.empresa));
    const struct {
        const char *tipo, *serie;
        double antes, despues; // what the customer owes for it, before and after the correction
        double cobrado;        // the receipt settled: a refund is negative
        const char *queda;     // what its pending receipts are issued for after the correction; none when refused
        double pendiente;
    } casos[] = {{"DEVO", "AB", -75.63, -75.63, -37.81, nullptr, -37.82},
                 {"FACT", "00", 75.63, -121.0, 37.81, "-158,81", -158.81}};
    double debido = 0; // what the customer owes across the cases
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto w = std::make_unique<VentanaDePrueba>(c.tipo, c.serie);
        const QString numero = QString::number(qint64(graba(*w, "42", "5", "12,50")));
        ASSERT_EQ(w->Doc().DocumentoCargado, 1);
        EXPECT_EQ(w->cText69->text(), "75,63");
        const QString serie = QString::fromLatin1(c.serie) + QStringLiteral("/2026");
        debido += c.antes;
        {
            auto cartera = abreCartera();
            const int f = filaPor(*cartera, Fila::Recibo, numero, serie, c.cobrado);
            ASSERT_GE(f, 2);
            guion.Limpia();
            guion.Responde(ui::vbNo);
            menu(*cartera, f, "Pagado");
            ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join('|').toStdString();
            EXPECT_TRUE(guion.Ultima().texto.contains(
                QStringLiteral(" se da por cobrado: %1. ").arg(ui::FormateaNumero(c.cobrado, QStringLiteral("#,##0.00")))))
                << guion.Ultima().texto.toStdString();
            data::FijaBarraPrincipal(&w->barrasup);
        }
        debido -= c.cobrado;
        EXPECT_EQ(saldo("4300000042"), RedondeaImporte(debido));

        activa(*w);
        guion.Limpia();
        guion.Responde(ui::vbOK);
        if (!c.queda)
            guion.Responde(ui::vbOK);
        escribeCelda(*w, 1, C::Cantidad, "-8");
        w->Command2->click();
        if (c.queda) {
            EXPECT_TRUE(guion.Mensajes().join('|').contains(
                QStringLiteral("los pendientes se emiten por lo que queda, %1.").arg(QString::fromLatin1(c.queda))))
                << guion.Mensajes().join('|').toStdString();
            EXPECT_EQ(w->cText69->text(), "-121,00");
        } else {
            const QString rechazo =
                QStringLiteral("En una devolución las unidades se escriben en positivo: teclee las unidades devueltas.");
            EXPECT_EQ(guion.Mensajes(), QStringList({rechazo, rechazo}));
            EXPECT_EQ(w->cText69->text(), "75,63");
        }
        debido += c.despues - c.antes;
        EXPECT_EQ(FilasGuardadas(data::BaseRecibosCartera,
                                 "SELECT TOTAL(ACUCARTERAIMPPENDIENTE) FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ? "
                                 "AND ACUCARTERACANAL = ?",
                                 {numero.toDouble(), QString::fromLatin1(c.serie)})
                      .value(0)
                      .toDouble(),
                  c.pendiente);
        EXPECT_EQ(saldo("4300000042"), RedondeaImporte(debido));
        EXPECT_EQ(abiertos("V", "0000000042"), RedondeaImporte(debido)) << "the portfolio as the ledger";
    }
}

// The tree "Documentos" of the invoice window, each document under its kind.
QStringList arbol(documents::IMFAC &w)
{
    QStringList out;
    for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *r = w.TreeView1->topLevelItem(i);
        out << r->text(0);
        for (int j = 0; j < r->childCount(); ++j)
            out << QStringLiteral("  ") + r->child(j)->text(0);
    }
    return out;
}

void abre(VentanaDePrueba &w, const char *numero)
{
    w.cText61->setFocus();
    w.cText61->selectAll();
    QTest::keyClicks(w.cText61, QString::fromLatin1(numero));
    QTest::keyClick(w.cText61, Qt::Key_Return);
}

// An invoice made from a delivery note shows that note under "Albaranes",
// and no kind it holds nothing of; one typed directly shows it comes from
// nothing, also in a window that showed the other one before.
TEST_F(QuienDebeQue, ElArbolDeDocumentosSoloMuestraDeDondeVieneLaFactura)
{
    {
        VentanaDePrueba a("ALBA");
        ASSERT_EQ(graba(a, "42", "1", "10"), 1);
        a.Command10->click();
        if (QMenu *m = a.ActiveBar21->Bands(QStringLiteral("POPUPPROCES"))->menu())
            m->hide();
        a.ActiveBar21->Tools(QStringLiteral("Tool3"))->action()->trigger();
        ASSERT_EQ(FilasGuardadas(data::BaseFacturas, "SELECT FACTURANumero FROM FacturaTabla"), QStringList{"1"})
            << guion.Mensajes().join('|').toStdString();
    }
    VentanaDePrueba w("FACT");
    abre(w, "1");
    ASSERT_EQ(w.Doc().DocumentoCargado, 1);
    EXPECT_EQ(arbol(w), (QStringList{"Albaranes", "  nº 1 fecha: 19/12/2026"}));
    w.SSListBar1->ClickItem(w.SSListBar1->FindItem(QStringLiteral("NUEVO")));
    EXPECT_TRUE(arbol(w).isEmpty());
    ASSERT_EQ(graba(w, "42", "2", "10"), 2);
    abre(w, "2");
    ASSERT_EQ(w.Doc().DocumentoCargado, 1);
    EXPECT_EQ(arbol(w), QStringList{"No Existen"});
}


// The month's collections and payments in the file the outside books
// receive. Invoice 00/1 (121,00 in two receipts of 60,50) and invoice 01/1
// (60,50 in two of 30,25) of one customer, a purchase of 121,00: the first
// receipt of 00/1 collected, both of 01/1 remitted for discount and one of
// them returned unpaid, the supplier paid, the main bar on no series of
// theirs. "Fichero contable externo" then writes all 19 lines of the
// journal: in them the customer still owes 90,75 (60,50 not yet due and
// 30,25 returned) and the supplier nothing, as the ledger and the portfolio
// say; the lines of the two invoices, both of document 000001, and of what
// settled each carry the invoice's series.
TEST_F(QuienDebeQue, ElFicheroContableLlevaCadaCobroYPagoConSuSerie)
{
    serie01();
    ASSERT_EQ(documento("FACT", "00", "42", "1", "100"), 1);
    ASSERT_EQ(documento("FACT", "01", "42", "1", "50"), 1);
    ASSERT_EQ(documento("CFAC", "00", "70", "1", "100"), 1);
    {
        auto c = abreCartera();
        guion.Limpia();
        guion.Responde(ui::vbNo);
        menu(*c, filaPor(*c, Fila::Recibo, "1", "00/2026", 60.5), "Pagado");
        ui::FlexGrid &a = *c->APEGAR();
        for (int f = 2; f < a.Rows(); ++f)
            if (c->TipoDeFila(f) == Fila::Recibo && a.TextMatrix(f, 2) == "1" && a.TextMatrix(f, 5) == "01/2026")
                marca(*c, f);
        EXPECT_EQ(c->Label10()->text(), "60,50");
        guion.Responde(ui::vbOK);
        pulsa(*c, QStringLiteral("REMESACLIENT"));
        ASSERT_EQ(c->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
        grupo(*c, "Remesas");
        for (int f = 2; f < a.Rows(); ++f)
            if (c->TipoDeFila(f) == Fila::Remesa)
                a.setIsCollapsed(f, ui::FlexGrid::OutlineExpanded);
        int devuelto = -1;
        for (int f = 2; f < a.Rows() && devuelto < 0; ++f)
            if (c->TipoDeFila(f) == Fila::ReciboRemesa)
                devuelto = f;
        ASSERT_GE(devuelto, 2);
        menu(*c, devuelto, "Recibo Impagado");
        grupo(*c, "Proveedores");
        const QStringList suyos = recibos(*c);
        ASSERT_EQ(suyos.size(), 1);
        guion.Responde(ui::vbYes);
        menu(*c, filaDe(*c, Fila::Recibo, suyos[0].section('|', 0, 0), "1"), "Pagado");
        EXPECT_EQ(guion.Pendientes(), 0) << guion.Mensajes().join('|').toStdString();
    }

    const QString carpeta = freshDir(QStringLiteral("contabilidad"));
    {
        exchange::exportdamb v;
        v.findChild<QLineEdit *>(QStringLiteral("Text51"))->setText(carpeta);
        v.Comando(QStringLiteral("TODO"));
        v.Comando(QStringLiteral("EMPEZAR"));
    }
    QFile f(carpeta + QStringLiteral("/DIARIOCT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lineas.size(), 19) << lineas.join(u'\n').toStdString();
    // What the outside books make of each party: debits less credits.
    const auto saldoEnFichero = [&](const char *cuenta) {
        qint64 centimos = 0;
        for (const QString &l : lineas) {
            const QStringList c = l.split(u',');
            if (c.size() == 13 && c[0] == QLatin1String(cuenta))
                centimos += (c[8] == QLatin1String("D") ? 1 : -1) * std::llround(c[9].toDouble() * 100);
        }
        return centimos;
    };
    EXPECT_EQ(saldoEnFichero("4300000042"), 9075) << lineas.join(u'\n').toStdString();
    EXPECT_EQ(saldoEnFichero("4000000070"), 0) << lineas.join(u'\n').toStdString();
    EXPECT_EQ(saldo("4300000042"), 90.75);
    EXPECT_EQ(abiertos("V", "0000000042"), 90.75);
    // The customer's lines: each invoice, the collection, the remittance and
    // the receipt returned, each document beside its series.
    QStringList cliente;
    for (const QString &l : lineas)
        if (l.startsWith(QLatin1String("4300000042,")))
            cliente << l.section(u',', 2, 5) + u',' + l.section(u',', 8, 9);
    EXPECT_EQ(cliente.join(u'\n').toStdString(),
              "19/12/26,000001,000001,00,D,121.00\n"
              "19/12/26,000001,000001,01,D,60.50\n"
              "19/12/26,000001,000001,00,H,60.50\n"
              "19/12/26,000001,000001,01,H,30.25\n"
              "19/12/26,000001,000001,01,H,30.25\n"
              "19/12/26,000001,000001,01,D,30.25");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('|').toStdString();
}

} // namespace

namespace {

// A bank credits a remittance whole: invoices 00/1 of 121,00 and 01/1 of
// 60,50 of one customer, each in two receipts, remitted to bank 0002, its
// file written ("Generar Disco") and the remittance credited with its
// receipts ticked ("Remesa Abonada"). "Fichero contable externo" then writes
// REMESACT as the README says: the bank's line debits 181,50 with no series,
// and each receipt's line names its invoice, 000001, and beside it in the
// sixth field its invoice's series, 00 or 01 (both were left empty: one
// customer's invoice 1 in two series could not be told apart).
TEST_F(QuienDebeQue, ElFicheroDeRemesasNombraLaSerieDeCadaRecibo)
{
    serie01();
    fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000042"}, {"CLIBANCOSBANCO", "Caja Rural"},
                                 {"CLIBANCOSENTIDAD", "3058"}, {"CLIBANCOSSUCURSAL", "0990"},
                                 {"CLIBANCOSDIGITO", "27"}, {"CLIBANCOSCUENTA", "1234567890"},
                                 {"CLIBANCOSACTIVA", "1"}});
    ASSERT_TRUE(data::BuscaFila(data::RsENTIDAD, "ENTIDADINDICE", {"0002"}));
    data::GrabaFila(data::RsENTIDAD, [] {
        dao::Recordset &e = *data::RsENTIDAD;
        e.Edit();
        for (const auto &[campo, valor] : {std::pair{"ENTORDENANIF", "B43000000"}, {"ENTORDENANOMBRE", "Comercial Peña"},
                                           {"ENTORDENAENTIDAD", "2100"}, {"ENTORDENASUCURSAL", "0418"},
                                           {"ENTORDENADIGITO", "45"}, {"ENTORDENACUENTA", "0200051332"}})
            e.setValue(campo, QString::fromLatin1(valor));
    });
    ASSERT_EQ(documento("FACT", "00", "42", "1", "100"), 1);
    ASSERT_EQ(documento("FACT", "01", "42", "1", "50"), 1);
    {
        auto c = abreCartera();
        for (int f = 2; f < c->APEGAR()->Rows(); ++f)
            if (c->TipoDeFila(f) == Fila::Recibo)
                marca(*c, f);
        EXPECT_EQ(c->Label10()->text(), "181,50");
        guion.Limpia();
        guion.Responde(ui::vbOK);
        pulsa(*c, QStringLiteral("REMESACLIENT"));
        ASSERT_EQ(c->NumeroRemesaEnCurso, "1") << guion.Mensajes().join('|').toStdString();
        grupo(*c, "Remesas");
        ui::FlexGrid &a = *c->APEGAR();
        const auto remesa = [&](Fila tipo) {
            for (int f = 2; f < a.Rows(); ++f)
                if (c->TipoDeFila(f) == tipo)
                    return f;
            return -1;
        };
        ASSERT_GE(remesa(Fila::Remesa), 2);
        a.Select(remesa(Fila::Remesa), 11);
        QTest::keyClick(&a, Qt::Key_Space);
        guion.Limpia();
        guion.Responde(ui::vbOK);
        pulsa(*c, QStringLiteral("DISCO") + c->GrupoActual()->Key().trimmed());
        ASSERT_GE(remesa(Fila::RemesaEnviada), 2) << guion.Mensajes().join('|').toStdString();
        // Its receipts ticked with it, as the credit's lines name them.
        a.setIsCollapsed(remesa(Fila::RemesaEnviada), ui::FlexGrid::OutlineExpanded);
        a.Select(remesa(Fila::RemesaEnviada), 11);
        QTest::keyClick(&a, Qt::Key_Space);
        menu(*c, remesa(Fila::RemesaEnviada), "Remesa Abonada");
        ASSERT_GE(remesa(Fila::RemesaAbonada), 2) << guion.Mensajes().join('|').toStdString();
    }
    const QString carpeta = freshDir(QStringLiteral("contabilidad"));
    {
        exchange::exportdamb v;
        auto *pestanas = v.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        for (int i = 0; i < pestanas->count(); ++i)
            if (pestanas->tabText(i) == QLatin1String("Remesas"))
                pestanas->setCurrentIndex(i);
        ASSERT_EQ(pestanas->tabText(pestanas->currentIndex()), "Remesas");
        v.findChild<QLineEdit *>(QStringLiteral("Text51"))->setText(carpeta);
        v.Comando(QStringLiteral("TODO"));
        v.Comando(QStringLiteral("EMPEZAR"));
    }
    QFile f(carpeta + QStringLiteral("/REMESACT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts);
    std::sort(lineas.begin() + std::min<qsizetype>(1, lineas.size()), lineas.end());
    EXPECT_EQ(lineas.join(u'\n').toStdString(),
              "5720000002,1,19/12/26,000001,000001,,N/REMESA,,D,181.50\n"
              "4300000042,1,19/12/26,000001,000001,00,N/GIRO VTO. 17/02/27,,H,60.50\n"
              "4300000042,1,19/12/26,000001,000001,00,N/GIRO VTO. 18/01/27,,H,60.50\n"
              "4300000042,1,19/12/26,000001,000001,01,N/GIRO VTO. 17/02/27,,H,30.25\n"
              "4300000042,1,19/12/26,000001,000001,01,N/GIRO VTO. 18/01/27,,H,30.25");
}

} // namespace
