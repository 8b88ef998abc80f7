// The main window's keys reach the wizards once the program has wired them.
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/empresa/Busquedas.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/TablaMando.h"
#include "support/ConexionesDePrueba.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(MandosAsistentes, LasTeclasAbrenLosAsistentes)
{
    // Two keys may lead to one window: M90171 and M90172 both expect ConversorEuros.
    const struct {
        const char *clave, *ventana;
    } casos[] = {{"M10131", "AsistenteRegularizacionStocks"},
                 {"M4091", "AsistenteAbonoRecibos"},
                 {"CambioPrecios", "AsisPrecios"},
                 {"M90171", "ConversorEuros"},
                 {"M90172", "ConversorEuros"}};
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    // Checked before the wiring, so that the later success can only come from ConectaVentanas.
    for (const auto &c : casos)
        EXPECT_FALSE(despacho.Disponible(QString::fromLatin1(c.clave))) << c.clave;
    // Arranged ahead of the wiring, so the undoing is already registered if something fails
    // afterwards.
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    for (const auto &c : casos) {
        // The dispatcher is the one built before the wiring, so it must notice windows connected
        // after its construction.
        EXPECT_TRUE(despacho.Disponible(QString::fromLatin1(c.clave))) << c.clave;
        EXPECT_TRUE(session::CatalogoVentanas::instancia().Existe(QString::fromLatin1(c.ventana))) << c.ventana;
    }
    session::FijaBuscador({});
}
