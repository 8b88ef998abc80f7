// The side bar's "e-Commerce" item opens the shop window in the main
// window's place; closing it gives the main window its bars back (with no
// user's rights to read, the exit alone comes back enabled).
#include "support/ConexionesDePrueba.h"
#include "exchange/tienda/NemuAsistente.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/SideBar.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/TablaMando.h"
#include "session/principal/gesMain.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace torvex;

TEST(VentanaTienda, ElLateralAbreLaTiendaYCerrarlaDevuelveLasBarras)
{
    session::gesMain principal;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    principal.Despacho()->FijaPermitidas(todas);
    ui::CommandBar *barra = principal.barrasup();
    ASSERT_TRUE(barra->Tools("M1025")->Enabled());

    emit principal.SSListBar1()->ItemClick(QStringLiteral("&Nemu"), QStringLiteral("NemuFami"));
    auto *tienda = qobject_cast<exchange::NemuAsistente *>(session::CatalogoVentanas::instancia().Abierta("NemuAsistente"));
    ASSERT_NE(tienda, nullptr);
    EXPECT_TRUE(tienda->isVisible());
    EXPECT_TRUE(tienda->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(principal.SSListBar1()->isHidden());
    EXPECT_FALSE(barra->Tools("M1025")->Enabled());
    EXPECT_EQ(tienda->PaginaZonasActiva + tienda->PaginaArticulosActiva, 0);

    tienda->Label9_Click(); // "Salir"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta("NemuAsistente"), nullptr);
    EXPECT_FALSE(principal.SSListBar1()->isHidden());
    EXPECT_TRUE(barra->Tools("M1025")->Enabled());
    session::FijaBuscador({});
}
