#include "TerminalPrueba.h"

#include "pos/terminal/DispositivosTerminal.h"

using namespace torvex::pos;

namespace {

// Every model at 1, 2 and 3 lines of 4 characters, first line "AB" and
// second "CD"; bytes in hex, written by hand from the display manuals.
TEST(Visor, BytesDeCadaModeloYNumeroDeLineas)
{
    const struct {
        int modelo, lineas;
        const char *borrado, *texto;
    } casos[] = {
        {0, 1, "04 01 43 31 34 17", "04 01 50 31 17 4142"},
        {0, 2, "04 01 43 31 58 17", "04 01 50 31 17 4142 04 01 50 45 17 4344"},
        {0, 3, "04 01 43 00 00 17", ""},
        {1, 1, "0c", "1f 24 01 01 4142"},
        {1, 2, "0c", "1f 24 01 01 4142 1f 24 01 02 4344"},
        {1, 3, "0c", ""},
        {2, 1, "1b 64 1b 75 41 20202020 0d", "1b 64 1b 75 41 4142 0d"},
        {2, 2, "1b 64 1b 75 41 20202020 0d 1b 75 42 20202020 0d", "1b 64 1b 75 41 4142 0d 1b 75 42 4344 0d"},
        {2, 3, "1b 64", "1b 64"},
        {3, 1, "1b 75 41 20202020 0d", "1b 75 41 4142 0d"},
        {3, 2, "1b 75 41 20202020 0d 1b 75 42 20202020 0d", "1b 75 41 4142 0d 1b 75 42 4344 0d"},
        {3, 3, "", ""},
        {4, 1, "21 23 31 20202020 0d", "21 23 31 4142 0d"},
        {4, 2, "21 23 31 20202020 0d 21 23 32 20202020 0d", "21 23 31 4142 0d 21 23 32 4344 0d"},
        {4, 3, "", ""},
        {5, 1, "1b 55 20202020", "1b 55 4142"},
        {5, 2, "1b 55 20202020 1b 44 20202020", "1b 55 4142 1b 44 4344"},
        {5, 3, "", ""},
        {6, 1, "0c", "1b 6c 01 01 4142"},
        {6, 2, "0c", "1b 6c 01 01 4142 1b 6c 01 02 4344"},
        {6, 3, "0c", ""},
        {7, 1, "04 01 43 31 34 17", "04 01 50 31 17 4142"},
        {7, 2, "04 01 43 31 58 17", "04 01 50 31 17 4142 04 01 50 45 17 4344"},
        {7, 3, "04 01 43 00 00 17", ""},
        {8, 1, "0c", "0e 4142"},
        {8, 2, "0c", "0e 4142 0f 4344"},
        {8, 3, "0c", ""},
        {9, 2, "", ""},
        {-1, 2, "", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(DispositivosTerminal::BorradoVisor(c.modelo, c.lineas, 4).toHex(' '),
                  QByteArray::fromHex(c.borrado).toHex(' '))
            << "modelo " << c.modelo << ", lineas " << c.lineas;
        EXPECT_EQ(DispositivosTerminal::LineasVisor(c.modelo, c.lineas, "AB", "CD").toHex(' '),
                  QByteArray::fromHex(c.texto).toHex(' '))
            << "modelo " << c.modelo << ", lineas " << c.lineas;
    }
}

TEST(Visor, AnchoYSegundaLineaVacia)
{
    // The one-line clear of the absolute-position models ends at 30 hex + N.
    EXPECT_EQ(DispositivosTerminal::BorradoVisor(0, 1, 20).toHex(' '), QByteArray("04 01 43 31 44 17"));
    EXPECT_EQ(DispositivosTerminal::BorradoVisor(4, 2, 20),
              QByteArray("!#1") + QByteArray(20, ' ') + "\r!#2" + QByteArray(20, ' ') + "\r");
    // An empty second line still gets its prefix and line end.
    EXPECT_EQ(DispositivosTerminal::LineasVisor(4, 2, "TERMINAL OCUPADO", ""), QByteArray("!#1TERMINAL OCUPADO\r!#2\r"));
}

} // namespace
