// The point-of-sale windows as the main program opens them: by the menu's
// keys, and from the till window's buttons that create what a till names.
#include "pos/comun/PruebaTPV.h"

#include "data/Filas.h"
#include "data/companias/Movimientos.h"
#include "pos/cajas/Cajas.h"
#include "pos/movimientos/GrupMovimientos.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/TablaMando.h"
#include "session/principal/gesMain.h"
#include "platform/ui/CommandBarTool.h"
#include "support/ConexionesDePrueba.h"
#include "support/Espera.h"

#include <QTabWidget>
#include <QToolButton>

using namespace torvex;
using namespace torvex::pos;

namespace {

class VentanasTPV : public test::PruebaTPV
{
};

TEST_F(VentanasTPV, LasClavesDelMenuAbrenSusVentanas)
{
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    const struct {
        const char *clave, *ventana;
    } claves[] = {{"Cajas", "Cajas"}, {"Ofertas", "AsisOfertas"}, {"Movimientos", "GrupMovimientos"}};
    for (const auto &c : claves) {
        const session::EntradaMando *e = session::BuscaEntradaMando(QString::fromLatin1(c.clave));
        ASSERT_NE(e, nullptr) << c.clave;
        EXPECT_EQ(e->objetivo, c.ventana);
        QWidget *w = session::CatalogoVentanas::instancia().Carga(e->objetivo, nullptr);
        ASSERT_NE(w, nullptr) << c.ventana;
        EXPECT_EQ(w->objectName(), c.ventana);
        // Closed, it is gone once its deletion comes round, as in the
        // program's loop: the next key opens it afresh.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta(e->objetivo), nullptr) << c.ventana;
    }
}

TEST_F(VentanasTPV, UnGrupoCreadoDesdeLaCajaSeEscribeEnElla)
{
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    auto v = abre<Cajas>();
    escribe(v->Text1, "1", Qt::Key_Return);
    QTimer::singleShot(0, [] {
        auto *g = qobject_cast<GrupMovimientos *>(session::CatalogoVentanas::instancia().Abierta("GrupMovimientos"));
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->isVisible());
        g->Text1->setText("0005");
        g->Text2->setText("Fondo de caja");
        g->Ejecuta(VentanaTPV::Grabar);
        g->close();
    });
    v->Picture8->click();
    EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta("GrupMovimientos"), nullptr);
    ASSERT_TRUE(data::BuscaFila(data::RsGRUPOS, "GRUPOSINDICE", {"0005"}));
    QApplication::setActiveWindow(v.get()); // as the window system gives it back
    ASSERT_TRUE(torvex::test::EsperaActiva(v.get()));
    escribe(v->Text10, "5");
    EXPECT_EQ(v->Text10->text(), "0005");
    EXPECT_EQ(v->Text11->text(), "Fondo de caja");

    // A click into the code box drops what the window showed.
    QTest::mouseClick(v->Text1, Qt::LeftButton);
    EXPECT_EQ(v->Text2->text(), "");
    EXPECT_EQ(v->Text10->text(), "");
    EXPECT_FALSE(v->SSTab1->isEnabled());
}

// The tills window opened by TORVEX's menu key, as a user opens it: the
// first keys typed go into its code box ("1 Enter" reads till 0001), not
// into the side bar that comes first in its tab order.
TEST_F(VentanasTPV, LaVentanaDeCajasTomaLaPrimeraTeclaEnSuCodigo)
{
    session::gesMain principal;
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    principal.Despacho()->FijaPermitidas(todas);
    QString foco, codigo, nombre;
    QTimer::singleShot(0, [&] {
        auto *v = qobject_cast<Cajas *>(session::CatalogoVentanas::instancia().Abierta("Cajas"));
        ASSERT_NE(v, nullptr);
        // Active, with the focus somewhere in it, however slow the machine; keys
        // go only where the focus is known to be.
        const bool lista = QTest::qWaitFor(
            [v] { return v->isActiveWindow() && QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()); },
            torvex::test::kEsperaMaxima);
        foco = lista ? QApplication::focusWidget()->objectName() : QString();
        if (foco == QLatin1String("Text1")) {
            QTest::keyClick(QApplication::focusWidget(), '1');
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        codigo = v->Text1->text();
        nombre = v->Text2->text();
        v->close();
    });
    principal.Despacho()->Pulsa(QStringLiteral("Cajas"));
    EXPECT_EQ(foco, "Text1");
    EXPECT_EQ(codigo, "0001");
    EXPECT_EQ(nombre, "Caja Principal");
}

// TORVEX's status bar names the till window while it is in use, and the
// main window again once it has closed, whether or not the window system
// hands the activation to the main window.
TEST_F(VentanasTPV, LaBarraDeEstadoNoNombraUnaVentanaCerrada)
{
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    session::gesMain principal;
    ui::CommandBarTool *mensaje = principal.Tool(QStringLiteral("Mensaje"));
    ASSERT_NE(mensaje, nullptr);
    mensaje->setCaption(QStringLiteral("Torvex.- Ventana principal"));
    const struct {
        const char *como;
        bool devuelveActivacion;
    } casos[] = {{"activation handed back", true}, {"no activation handed back", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        auto v = abre<Cajas>();
        EXPECT_TRUE(mensaje->Caption().contains(QStringLiteral("Cajas"))) << mensaje->Caption().toStdString();
        v->close();
        v.reset();
        if (c.devuelveActivacion) {
            principal.show();
            QApplication::setActiveWindow(&principal);
        }
        QApplication::processEvents();
        EXPECT_EQ(mensaje->Caption(), "Torvex.- Ventana principal");
    }
}

} // namespace
