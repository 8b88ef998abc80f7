// The program hands the chart-of-accounts window to the main menu and the
// lookup dialog to the company and chart windows.
#include "support/ConexionesDePrueba.h"
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "platform/core/ProgramFolder.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "reports/listings/ListImp.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace torvex;

// Connecting is what makes both available: the same two questions are asked before and after
// ConectaVentanas, so a window or lookup already in place at the start fails the test.
TEST(VentanasContables, ElPlanDeCuentasYLaBusquedaLleganALasVentanas)
{
    EXPECT_FALSE(session::CatalogoVentanas::instancia().Existe(QStringLiteral("cuentas")));
    EXPECT_FALSE(session::HayBuscador());
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    EXPECT_TRUE(session::CatalogoVentanas::instancia().Existe(QStringLiteral("cuentas")));
    EXPECT_TRUE(session::HayBuscador());
    // The lookup is process-wide and Google Test runs the tests of a program in one process by
    // default. Left set, it would break the HayBuscador check above in whichever order the tests
    // ran.
    session::FijaBuscador({});
}

TEST(VentanasContables, GrabarUnaFacturaLaContabiliza)
{
    // The cast is made on the address because a failed pointer cast gives nullptr, where a
    // reference cast would throw. Steps of another class therefore count as "not connected yet".
    EXPECT_EQ(dynamic_cast<documents::ContabilizacionDocumentos *>(&documents::pasosContables()), nullptr);
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    EXPECT_NE(dynamic_cast<documents::ContabilizacionDocumentos *>(&documents::pasosContables()), nullptr);
    // Takes the posting steps out again, since this test begins by expecting none of that class.
    documents::FijaPasosContables(nullptr);
    session::FijaBuscador({});
}

TEST(VentanasContables, ElModelo300LlegaAlMenuYLosTiposDeOperacionAlCatalogo)
{
    // Built before the windows are connected and asked again afterwards, so the test also shows
    // that a dispatcher already in use sees what is connected later.
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(despacho.Disponible(QStringLiteral("M8021")));
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    EXPECT_TRUE(despacho.Disponible(QStringLiteral("M8021")));
    // These are window names looked up in the catalogue, not menu keys such as M8021.
    for (const char *ventana : {"M300", "M390", "TIPOSOPERA"})
        EXPECT_TRUE(session::CatalogoVentanas::instancia().Existe(QString::fromLatin1(ventana))) << ventana;
    session::FijaBuscador({});
}

TEST(VentanasContables, LaFacturacionAutomaticaYLosGastosLleganAlMenu)
{
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    for (const char *clave : {"M4052", "M5032"})
        EXPECT_FALSE(despacho.Disponible(QString::fromLatin1(clave))) << clave;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    // M4090 is checked only here; the loop before connecting makes no claim about it.
    for (const char *clave : {"M4052", "M5032", "M4090"})
        EXPECT_TRUE(despacho.Disponible(QString::fromLatin1(clave))) << clave;
    session::FijaBuscador({});
}

TEST(VentanasContables, ElAdministradorDeListadosSeAbreDesdeSuClave)
{
    QFile propia(CarpetaPrograma() + QStringLiteral("/Informes/Propios/Mi listado.rpt"));
    // Opening a file for writing creates the file but not its folders, so the path has to exist
    // first.
    QDir().mkpath(QFileInfo(propia).absolutePath());
    ASSERT_TRUE(propia.open(QIODevice::WriteOnly));
    propia.close();
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    EXPECT_FALSE(despacho.Disponible(QStringLiteral("M7010")));
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    ASSERT_TRUE(despacho.Disponible(QStringLiteral("M7010")));
    despacho.Ejecuta(QStringLiteral("M7010"));
    auto *ventana = qobject_cast<reports::ListImp *>(session::CatalogoVentanas::instancia().Abierta(QStringLiteral("ListImp")));
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    auto *arbol = ventana->findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
    QStringList claves;
    // The iterator goes depth first, each parent before its children, and yields null past the
    // end. The keys thus come in the tree's own order from top to bottom, which the checks on the
    // first three and the last rely on.
    for (QTreeWidgetItemIterator it(arbol); *it; ++it)
        claves << (*it)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(claves.size(), 91);
    EXPECT_EQ(claves.mid(0, 3), QStringList({"GENE", "C0", "C1"}));
    EXPECT_EQ(claves.last(), QStringLiteral("H0"));
    ventana->Salir();
    session::FijaBuscador({});
}

TEST(VentanasContables, LosModelosDeRetencionesLleganAlMenu)
{
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    // Each key must go from unavailable to available, so one that was there from the start fails
    // too.
    for (const char *clave : {"M8011", "M8012"})
        EXPECT_FALSE(despacho.Disponible(QString::fromLatin1(clave))) << clave;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    for (const char *clave : {"M8011", "M8012"})
        EXPECT_TRUE(despacho.Disponible(QString::fromLatin1(clave))) << clave;
    session::FijaBuscador({});
}
