// The program hands the chart-of-accounts window to the main menu and the
// lookup dialog to the company and chart windows.
#include "documents/contabilizacion/ContabilizacionDocumentos.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(VentanasContables, ElPlanDeCuentasYLaBusquedaLleganALasVentanas)
{
    EXPECT_FALSE(session::CatalogoVentanas::instancia().Existe(QStringLiteral("cuentas")));
    EXPECT_FALSE(session::HayBuscador());
    programa::ConectaVentanas();
    EXPECT_TRUE(session::CatalogoVentanas::instancia().Existe(QStringLiteral("cuentas")));
    EXPECT_TRUE(session::HayBuscador());
    session::FijaBuscador({});
}

TEST(VentanasContables, GrabarUnaFacturaLaContabiliza)
{
    EXPECT_EQ(dynamic_cast<documents::ContabilizacionDocumentos *>(&documents::pasosContables()), nullptr);
    programa::ConectaVentanas();
    EXPECT_NE(dynamic_cast<documents::ContabilizacionDocumentos *>(&documents::pasosContables()), nullptr);
    documents::FijaPasosContables(nullptr);
    session::FijaBuscador({});
}
