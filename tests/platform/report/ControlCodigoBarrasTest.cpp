// The barcode label: which messages each symbology takes, the bars it draws,
// its colours, border and text alignment.
#include "platform/report/ControlCodigoBarras.h"

#include <gtest/gtest.h>

using namespace torvex::report;

namespace {

struct CasoValidez {
    int simbologia;
    const char *mensaje;
    bool valido;
    const char *legible; // text under the bars when valid
};

const CasoValidez casosValidez[] = {
    {10, "4006381333931", true, "4006381333931"},
    {10, "400638133393", true, "4006381333931"}, // check digit added
    {10, "4006381333932", false, ""},            // wrong check digit
    {10, "40063813339A", false, ""},
    {10, "40063813339", false, ""},
    {10, "", false, ""},
    {12, "4901234567894", true, "4901234567894"},
    {11, "7351353", true, "73513537"},
    {11, "400638133393", false, ""}, // an EAN 8 never turns into an EAN 13
    {6, "ABC", true, "ABC"},
    {6, "Tornillo 3/8 ñ", true, "Tornillo 3/8 ñ"},
    {6, "", false, ""},
    {21, "1001234567890", true, "10012345678902"},
    {20, "1001234567890", true, "(01)10012345678902"},
    {20, "10012345678903", false, ""},
    {22, "123", false, ""}, // no such symbology
    {-1, "123", false, ""},
};

TEST(ControlCodigoBarras, ValidezYTextoLegible)
{
    for (const CasoValidez &c : casosValidez) {
        SCOPED_TRACE(testing::Message() << c.simbologia << " '" << c.mensaje << "'");
        ControlCodigoBarras control;
        control.Inicia(0);
        control.setSimbologia(c.simbologia);
        control.setMensaje(QString::fromUtf8(c.mensaje));
        EXPECT_EQ(control.valido(), c.valido);
        if (c.valido) {
            EXPECT_EQ(control.textoLegible(), QString::fromUtf8(c.legible));
        }
    }
}

// Dark runs along one row: each is one bar.
int Barras(const QImage &imagen, int y, QRgb tinta)
{
    int barras = 0;
    bool dentro = false;
    for (int x = 0; x < imagen.width(); ++x) {
        const bool oscuro = imagen.pixel(x, y) == tinta;
        if (oscuro && !dentro)
            ++barras;
        dentro = oscuro;
    }
    return barras;
}

TEST(ControlCodigoBarras, DibujaLasBarrasDeCadaSimbologia)
{
    struct Caso {
        int simbologia;
        const char *mensaje;
        int barras;
    };
    // EAN 13: 2 guard bars each side and in the middle, 2 per digit (12).
    // Code 128 "ABC": start, three characters and check of 3 bars, stop of 4.
    const Caso casos[] = {{10, "4006381333931", 30}, {6, "ABC", 19}, {10, "4006381333932", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        ControlCodigoBarras control;
        control.setSimbologia(c.simbologia);
        control.setMensaje(QString::fromLatin1(c.mensaje));
        const QImage imagen = control.Imagen(1200, 400);
        EXPECT_EQ(Barras(imagen, 150, qRgb(0, 0, 0)), c.barras);
    }
}

TEST(ControlCodigoBarras, ColoresConElRojoEnElByteBajo)
{
    EXPECT_EQ(ColorDesdeNumero(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorDesdeNumero(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(ColorDesdeNumero(0x123456), QColor(0x56, 0x34, 0x12));

    ControlCodigoBarras control;
    control.setMensaje(QStringLiteral("4006381333931"));
    control.setColorFondo(0xFF0000); // blue
    control.setColorTexto(0x0000FF); // red
    const QImage imagen = control.Imagen(1200, 400);
    EXPECT_EQ(imagen.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(Barras(imagen, 150, qRgb(255, 0, 0)), 30);
}

// Columns of a band of rows holding any pixel other than the background.
QPair<int, int> Tinta(const QImage &imagen, int desde, int hasta, int x0, int x1)
{
    int primera = -1, ultima = -1;
    for (int y = desde; y < hasta; ++y)
        for (int x = x0; x < x1; ++x)
            if (imagen.pixel(x, y) != qRgb(255, 255, 255)) {
                if (primera < 0 || x < primera)
                    primera = x;
                ultima = qMax(ultima, x);
            }
    return {primera, ultima};
}

TEST(ControlCodigoBarras, AlineacionDeLosTextosYBorde)
{
    struct Caso {
        int alineacion;
        int desde, hasta; // where the ink of the first text must lie, in pixels of 1000
    };
    const Caso casos[] = {{ControlCodigoBarras::Izquierda, 0, 250},
                          {ControlCodigoBarras::Centrado, 350, 650},
                          {ControlCodigoBarras::Derecha, 750, 1000}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.alineacion);
        ControlCodigoBarras control;
        control.setMensaje(QStringLiteral("4006381333931"));
        control.setTexto1(QStringLiteral("REF-1\r\nTornillo"));
        control.setTexto2(QStringLiteral("1,25 €"));
        control.setAlineacion(c.alineacion);
        const QImage imagen = control.Imagen(1000, 400);
        // First line of the first text: 3% margin, then a line of 1/8 of the rest.
        const auto [primera, ultima] = Tinta(imagen, 12, 58, 0, 1000);
        ASSERT_GE(primera, 0);
        EXPECT_GE(primera, c.desde);
        EXPECT_LE(ultima, c.hasta);
        // The price line sits at the bottom, aligned the same way.
        const auto [p2, u2] = Tinta(imagen, 388 - 46, 388, 0, 1000);
        ASSERT_GE(p2, 0);
        EXPECT_GE(p2, c.desde);
        EXPECT_LE(u2, c.hasta);
    }

    struct CasoBorde {
        int borde;
        bool tinta;
    };
    const CasoBorde bordes[] = {{ControlCodigoBarras::SinBorde, false},
                                {ControlCodigoBarras::SolidoSimple, true},
                                {ControlCodigoBarras::SolidoDoble, true}};
    for (const CasoBorde &b : bordes) {
        SCOPED_TRACE(b.borde);
        ControlCodigoBarras control;
        control.setMensaje(QStringLiteral("ABC"));
        control.setSimbologia(6);
        control.setBorde(b.borde);
        const QImage imagen = control.Imagen(1000, 400);
        EXPECT_EQ(imagen.pixel(1, 200) == qRgb(0, 0, 0), b.tinta);
        EXPECT_EQ(imagen.pixel(500, 1) == qRgb(0, 0, 0), b.tinta);
    }
}

TEST(ControlCodigoBarras, IniciaVuelveALosValoresDeSalida)
{
    ControlCodigoBarras control;
    control.setSimbologia(6);
    control.setMensaje(QStringLiteral("ABC"));
    control.Inicia(0);
    EXPECT_EQ(control.simbologia(), 10);
    EXPECT_TRUE(control.mensaje().isEmpty());
    EXPECT_FALSE(control.valido());
}

} // namespace
