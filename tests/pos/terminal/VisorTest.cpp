/*
 * Checks the exact bytes that clear a customer display and write its lines, for the models 0 to 8
 * and for codes outside that range. The tests call static functions of DispositivosTerminal and
 * compare what they return, so they need no device and don't use the fixture. The first covers
 * models against line counts, the second the width and an empty line, and the last ties the model
 * list and the table of displays to the same codes.
 */
#include "TerminalPrueba.h"

#include "pos/dispositivos/TablaDispositivo.h"
#include "pos/terminal/DispositivosTerminal.h"

using namespace torvex::pos;

namespace {

// Every model at 1, 2 and 3 lines of 4 characters, first line "AB" and
// second "CD"; bytes in hex, written by hand from the display manuals.
TEST(Visor, BytesDeCadaModeloYNumeroDeLineas)
{
    // Three lines is a count with no text layout: the text is empty except for model 2, which
    // still sends its 1b 64 prefix, while the clear keeps whatever doesn't depend on lines. Models
    // 9 and -1 are unknown and give nothing at all.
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
        // fromHex skips the spaces, so the table can group bytes freely. Turning both sides back
        // into spaced hex makes a failure readable byte by byte.
        EXPECT_EQ(DispositivosTerminal::BorradoVisor(c.modelo, c.lineas, 4).toHex(' '),
                  QByteArray::fromHex(c.borrado).toHex(' '))
            << "modelo " << c.modelo << ", lineas " << c.lineas;
        // LineasVisor takes no width, so the text isn't padded: model 4 with two lines gives
        // "!#1AB\r!#2CD\r", where its clear sends four spaces in place of each text.
        EXPECT_EQ(DispositivosTerminal::LineasVisor(c.modelo, c.lineas, "AB", "CD").toHex(' '),
                  QByteArray::fromHex(c.texto).toHex(' '))
            << "modelo " << c.modelo << ", lineas " << c.lineas;
    }
}

TEST(Visor, AnchoYSegundaLineaVacia)
{
    // The one-line clear of the absolute-position models ends at 30 hex + N.
    EXPECT_EQ(DispositivosTerminal::BorradoVisor(0, 1, 20).toHex(' '), QByteArray("04 01 43 31 44 17"));
    // Each line is its three-byte prefix, 20 spaces and a carriage return, so 24 bytes a line and
    // 48 in all.
    EXPECT_EQ(DispositivosTerminal::BorradoVisor(4, 2, 20),
              QByteArray("!#1") + QByteArray(20, ' ') + "\r!#2" + QByteArray(20, ' ') + "\r");
    // An empty second line still gets its prefix and line end.
    EXPECT_EQ(DispositivosTerminal::LineasVisor(4, 2, "TERMINAL OCUPADO", ""), QByteArray("!#1TERMINAL OCUPADO\r!#2\r"));
}

// Every model the device window lists, in its order, at two lines of 3
// characters showing "X" over an empty line: the clear pads both lines, the
// text still places and ends the empty one.
TEST(Visor, CadaModeloDeLaListaConSusBytes)
{
    // The position of a row is its model code, so the order matters. The two-line clear of models
    // 0 and 7 ends in 58 here at width 3 just as it does at width 4 above; only their one-line
    // clear follows the width.
    const struct {
        const char *nombre, *borrado, *texto;
    } casos[] = {
        {"VFD-450/550", "04 01 43 31 58 17", "04 01 50 31 17 58 04 01 50 45 17"},
        {"EPSON Esc/POS", "0c", "1f 24 01 01 58 1f 24 01 02"},
        {"UTC Standard", "1b 64 1b 75 41 202020 0d 1b 75 42 202020 0d", "1b 64 1b 75 41 58 0d 1b 75 42 0d"},
        {"UTC Enhanced", "1b 75 41 202020 0d 1b 75 42 202020 0d", "1b 75 41 58 0d 1b 75 42 0d"},
        {"AEDEX", "21 23 31 202020 0d 21 23 32 202020 0d", "21 23 31 58 0d 21 23 32 0d"},
        {"ICD 2002", "1b 55 202020 1b 44 202020", "1b 55 58 1b 44"},
        {"CD 5220", "0c", "1b 6c 01 01 58 1b 6c 01 02"},
        {"DSP-800", "04 01 43 31 58 17", "04 01 50 31 17 58 04 01 50 45 17"},
        {"ADM 787/788", "0c", "0e 58 0f"},
    };
    const auto tabla = DispositivosTerminal::TablaVisores();
    // Both sizes are asserted before the loop, because it indexes the list and the table by model
    // and a shorter one would be read past its end.
    ASSERT_EQ(listas::ModelosVisor.size(), std::size(casos));
    ASSERT_EQ(tabla.size(), std::size(casos));
    for (int modelo = 0; modelo < int(std::size(casos)); ++modelo) {
        const auto &c = casos[modelo];
        // The entry starts with the code, as in "4 .- AEDEX", and must stand at that same index. A
        // model inserted in the middle would shift the codes of those after it.
        EXPECT_EQ(listas::ModelosVisor.at(modelo), QStringLiteral("%1 .- %2").arg(modelo).arg(QLatin1String(c.nombre)));
        EXPECT_EQ(tabla[modelo].codigo, modelo);
        EXPECT_STREQ(tabla[modelo].nombre, c.nombre);
        EXPECT_EQ(DispositivosTerminal::BorradoVisor(modelo, 2, 3).toHex(' '), QByteArray::fromHex(c.borrado).toHex(' '))
            << c.nombre;
        EXPECT_EQ(DispositivosTerminal::LineasVisor(modelo, 2, "X", "").toHex(' '), QByteArray::fromHex(c.texto).toHex(' '))
            << c.nombre;
    }
}

} // namespace
