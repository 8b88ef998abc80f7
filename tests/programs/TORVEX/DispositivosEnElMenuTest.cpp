// The point-of-sale commands "Dispositivos" and "Grupos" reach their windows.
#include "support/ConexionesDePrueba.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/busqueda/ValoresBusqueda.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/DespachoPrincipal.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(DispositivosEnElMenu, LasClavesDelTpvAbrenSusVentanas)
{
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    // Neither key is available until the windows are connected; without this check, the one below
    // could pass on a dispatcher that says yes to both from the start.
    for (const char *clave : {"Dispositivos", "Grupos"})
        EXPECT_FALSE(despacho.Disponible(QString::fromLatin1(clave))) << clave;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    // Asked of the same despacho, built before ConectaVentanas ran: connecting must reach a
    // dispatcher that already exists.
    for (const char *clave : {"Dispositivos", "Grupos"})
        EXPECT_TRUE(despacho.Disponible(QString::fromLatin1(clave))) << clave;
    session::FijaBuscador({});
}
