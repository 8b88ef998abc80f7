// The till's windows on a screen of the size the test runs with, on a
// company TORVEX's own creation path made (RecorridoTerminal.cpp).
#include "RecorridoVentanas.h"

#include <gtest/gtest.h>

TEST(VentanasEnPantalla, QuintavoTermCadaVentanaSobreLaPantallaDeVenta)
{
    torvex::test::RecorreQuintavoTermCadaVentanaSobreLaPantallaDeVenta();
}
