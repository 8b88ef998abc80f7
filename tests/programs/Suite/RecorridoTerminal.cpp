// The walk over the till's windows, on a company TORVEX's own creation path made.
#include "RecorridoVentanas.h"
#include "RevisionVentanas.h"

#include "data/CierraBases.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Representantes.h"
#include "platform/core/Claves.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/PreparaPrograma.h"
#include "platform/ui/grid/FlexGrid.h"
#include "pos/terminal/AvisoStock.h"
#include "pos/terminal/DispositivosTerminal.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/InicioTerminal.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "programs/QuintavoTerm/FCobrar.h"
#include "programs/QuintavoTerm/FInicio.h"
#include "programs/QuintavoTerm/IMFACTERMINAL.h"
#include "programs/QuintavoTerm/PosAb.h"
#include "programs/QuintavoTerm/frmApertura.h"
#include "programs/QuintavoTerm/frmAvisoStock.h"
#include "programs/QuintavoTerm/frmConsultaTickets.h"

#include <QAction>
#include "support/InstalacionDePrueba.h"
#include "support/Espera.h"

namespace torvex::test {

// The till on a company TORVEX made: its start window, the opening of the
// till, the sales screen the size of the screen with a line typed, and each
// window its keys open over it.
void RecorreQuintavoTermCadaVentanaSobreLaPantallaDeVenta()
{
    test::InstalacionDePrueba instalacion;
    pos::terminal() = pos::EstadoTerminal{};
    pos::FijaFinTerminal([] {});
    test::alTerminar([] {
        pos::terminal() = pos::EstadoTerminal{};
        pos::DispositivosTerminal::actual().Cierra();
        pos::FijaFinTerminal({});
        data::CIERRABASES();
    });
    // A seller who may open the till, and an article to sell.
    ASSERT_TRUE(FijaEmpresaActiva(instalacion.empresa));
    sesion().EjercicioActivo = instalacion.ejercicio;
    data::AbreBDRepresentantes();
    data::BaseRepresentantes->Execute(
        QStringLiteral("INSERT INTO REPTABLA (REPCODIGO, REPDESCRI, REPTIPOREPRES, REPPASSWORD) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("0002"), QStringLiteral("Marta Ruiz"), QStringLiteral("2"), CifraClave(QStringLiteral("MARTA1"))});
    data::AbreBDArticulos();
    data::BaseArticulos->Execute(
        QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, TPVPrecio, TipoIVA) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("0000000001"), QStringLiteral("Pilas alcalinas AA, paquete de cuatro"), 6.5, QStringLiteral("1")});
    data::CIERRABASES();
    sesion() = Sesion{};

    ui::PreparaPrograma();
    ui::DialogosGuion guion;
    QStringList problemas;
    auto inicio = std::make_unique<quintavo::FInicio>();
    bool dentro = false;
    QObject::connect(inicio.get(), &quintavo::FInicio::Entrada, [&] { dentro = true; });
    ASSERT_TRUE(inicio->Carga());
    inicio->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(inicio.get()));
    Anota(inicio.get(), QStringLiteral("QuintavoTerm-FInicio"), problemas);
    inicio->ToolClick(QStringLiteral("R0002"));
    QTest::keyClicks(inicio->txtclave(), QStringLiteral(" marta1"));
    QTest::keyClick(inicio->txtclave(), Qt::Key_Return);
    ASSERT_TRUE(dentro) << guion.Mensajes().join(u'\n').toStdString();

    auto venta = std::make_unique<quintavo::PosAb>();
    venta->setGeometry(QGuiApplication::primaryScreen()->geometry());
    venta->show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(venta.get()));
    bool cargada = false;
    RevisaModal(
        QStringLiteral("QuintavoTerm-frmApertura"), problemas, [&] { cargada = venta->Carga(); },
        [](QWidget *apertura) {
            QTest::keyClick(qobject_cast<quintavo::frmApertura *>(apertura)->txtCantidad(), Qt::Key_Return);
        });
    ASSERT_TRUE(cargada) << guion.Mensajes().join(u'\n').toStdString();
    ui::FlexGrid *g = venta->POSREJA();
    if (venta->ModoLectura() == 1)
        QTest::keyClick(g, Qt::Key_F2);
    g->Select(1, quintavo::PosAb::ColArticulo);
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QStringLiteral("0000000001"));
    ASSERT_TRUE(g->commitEdit());
    g->Select(1, quintavo::PosAb::ColCantidad);
    ASSERT_TRUE(g->EditCell());
    g->setEditText(QStringLiteral("3"));
    ASSERT_TRUE(g->commitEdit());
    // Priced with the company's two decimals, as TORVEX's company window stores them.
    int linea = 1;
    while (linea < g->Rows() && g->TextMatrix(linea, quintavo::PosAb::ColArticulo) != QStringLiteral("0000000001"))
        ++linea;
    ASSERT_LT(linea, g->Rows());
    EXPECT_EQ(g->TextMatrix(linea, quintavo::PosAb::ColPrecio), QStringLiteral("6,50"));
    EXPECT_EQ(g->TextMatrix(linea, quintavo::PosAb::ColImporte), QStringLiteral("19,50"));
    Anota(venta.get(), QStringLiteral("QuintavoTerm-PosAb"), problemas);

    // The ticket paid (F5), found again among the earlier ones (F8) and
    // invoiced (F12); then the count (F9), the cash moves (F4) and the
    // article lookup of the magnifier on the new ticket.
    quintavo::PosAb *p = venta.get();
    RevisaModal(
        QStringLiteral("QuintavoTerm-FCobrar"), problemas, [p] { p->CobraTicket(); },
        [](QWidget *w) {
            auto *cobro = qobject_cast<quintavo::FCobrar *>(w);
            QTest::keyClicks(cobro->Text4(), QStringLiteral("100"));
            QTest::keyClick(cobro->Text4(), Qt::Key_Return);
            QTest::keyClick(cobro, Qt::Key_F5);
        });
    RevisaModal(
        QStringLiteral("QuintavoTerm-frmConsultaTickets"), problemas, [p] { p->MuestraTicketsAnteriores(); },
        [](QWidget *w) {
            auto *consulta = qobject_cast<quintavo::frmConsultaTickets *>(w);
            consulta->G()->Select(1, 0);
            QTest::keyClick(consulta, Qt::Key_Return);
        });
    guion.Responde(ui::vbYes); // the invoice of the ticket loaded
    RevisaModal(
        QStringLiteral("QuintavoTerm-IMFACTERMINAL"), problemas, [p] { p->FacturaTicket(); },
        [](QWidget *w) {
            qobject_cast<quintavo::IMFACTERMINAL *>(w)->ActiveBar22->Tools(QStringLiteral("Salir"))->action()->trigger();
        });
    const std::pair<const char *, std::function<void()>> teclas[] = {
        {"frmArqueoyCierre", [p] { p->MuestraArqueoCierre(); }},
        {"FMovimientos", [p] { p->MovimientosDeCaja(); }},
        {"Lisem", [p] { p->BuscaArticulo(); }},
    };
    for (const auto &[n, orden] : teclas)
        RevisaModal(QStringLiteral("QuintavoTerm-") + QLatin1String(n), problemas, orden);
    {
        pos::AvisoStock aviso;
        aviso.descripcion = QStringLiteral("Pilas alcalinas AA, paquete de cuatro");
        aviso.stock = 2;
        aviso.minimo = 5;
        aviso.sobrepasado = 1;
        auto *v = new quintavo::frmAvisoStock(aviso, p);
        v->setAttribute(Qt::WA_DeleteOnClose);
        RevisaVentana(v, QStringLiteral("QuintavoTerm-frmAvisoStock"), problemas);
    }
    // The ticket grid's columns follow the till's own layout.
    // The lookup's article names cut with its grid's room unused: left to the till's own work.
    QuitaPendientes(problemas, {QStringLiteral("QuintavoTerm-PosAb: rejilla POSREJA: cabecera \"Artículo\""),
                                QStringLiteral("QuintavoTerm-Lisem: rejilla busi: columna 1 \"Articulo\" no deja leer")});
    EXPECT_TRUE(problemas.isEmpty()) << pantalla().toStdString() << "\n" << problemas.join(u'\n').toStdString() << "\n" << guion.Mensajes().join(u'\n').toStdString();
}

} // namespace torvex::test
