// Label sheets: where each label of a run goes, what a run refuses, and the
// pages a run prints.
#include "platform/report/HojaEtiquetas.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"

#include <QFile>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace torvex::report;

namespace {

// Baseline sheet in millimetres, 3 labels across and 8 down. Counting the gaps, one label follows
// another every 65 mm across (60 + 5) and every 32 mm down (30 + 2). It is returned by value, so a
// test can change its own copy.
MedidasHoja Ejemplo()
{
    MedidasHoja m;
    m.margenVertical = 10;
    m.margenHorizontal = 3;
    m.alto = 30;
    m.ancho = 60;
    m.separacionVertical = 2;
    m.separacionHorizontal = 5;
    m.numeroHorizontal = 3;
    m.numeroVertical = 8;
    return m;
}

TEST(HojaEtiquetas, LugarConLosDesplazamientosDeLaImpresora)
{
    // Printer offsets 5 (top) and 4 (left): the left margin 3 is below the
    // offset, so the box loses 2 mm of width; start label 6 is row 2, column 3.
    HojaEtiquetas hoja(Ejemplo(), 5, 4, 6);
    EXPECT_EQ(hoja.fila(), 2);
    EXPECT_EQ(hoja.columna(), 3);
    // The left margin less the offset is -1 and is held at 0, so column 3 starts at 2 * 65 = 130.
    // Row 2 starts at 10 - 5 + 32 = 37. The 58 by 29 box keeps the 2:1 shape of 60 by 30, and half
    // of the millimetre lost in height moves the top to 37.5.
    EXPECT_EQ(hoja.Lugar(), QRectF(130, 37.5, 58, 29));

    // Margins at or above the offsets keep the full label.
    HojaEtiquetas libre(Ejemplo(), 0, 0, 1);
    EXPECT_EQ(libre.Lugar(), QRectF(3, 10, 60, 30));

    // Square and upright labels keep their own proportions when nothing has to shrink; the box is
    // not forced to be wider than it is tall.
    MedidasHoja cuadrada = Ejemplo();
    cuadrada.alto = cuadrada.ancho = 40;
    EXPECT_EQ(HojaEtiquetas(cuadrada, 0, 0, 1).Lugar(), QRectF(3, 10, 40, 40));
    MedidasHoja alta = Ejemplo();
    alta.alto = 60;
    alta.ancho = 30;
    EXPECT_EQ(HojaEtiquetas(alta, 0, 0, 1).Lugar(), QRectF(3, 10, 30, 60));
}

TEST(HojaEtiquetas, PosicionInicialYAvance)
{
    struct Caso {
        qint64 inicio;
        int fila, columna;
    };
    // 3 across, 8 down: 24 labels a sheet; past it the same sheet again.
    const Caso casos[] = {{1, 1, 1}, {3, 1, 3}, {4, 2, 1}, {5, 2, 2}, {24, 8, 3}, {25, 1, 1}, {29, 2, 2}};
    // The place follows from the start less one, modulo 24. Start 29 leaves 4, one full row of 3
    // plus 1, so row 2, column 2.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio);
        HojaEtiquetas hoja(Ejemplo(), 0, 0, c.inicio);
        EXPECT_EQ(hoja.fila(), c.fila);
        EXPECT_EQ(hoja.columna(), c.columna);
    }

    HojaEtiquetas hoja(Ejemplo(), 0, 0, 23);
    EXPECT_FALSE(hoja.Avanza()); // 24
    EXPECT_TRUE(hoja.Avanza());  // a new sheet
    EXPECT_EQ(hoja.fila(), 1);
    EXPECT_EQ(hoja.columna(), 1);

    // With a single label to the sheet, every step opens a new sheet, the first one included.
    MedidasHoja una = Ejemplo();
    una.numeroHorizontal = una.numeroVertical = 1;
    HojaEtiquetas sola(una, 0, 0, 1);
    EXPECT_TRUE(sola.Avanza());
    EXPECT_TRUE(sola.Avanza());
}

TEST(HojaEtiquetas, RechazaInicioYHojaSinEtiquetas)
{
    struct Caso {
        int across, down;
        qint64 inicio;
        bool rechazo;
    };
    // A sheet with no rows or no columns has no place to give. A start beyond the sheet, such as
    // 1000 on a 1 by 1 sheet, is accepted because places wrap round.
    const Caso casos[] = {{3, 8, 1, false}, {3, 8, 0, true}, {3, 8, -2, true},
                          {0, 8, 1, true},  {3, 0, 1, true}, {1, 1, 1000, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.across << "x" << c.down << " desde " << c.inicio);
        MedidasHoja m = Ejemplo();
        m.numeroHorizontal = c.across;
        m.numeroVertical = c.down;
        EXPECT_EQ(RechazoHoja(m, c.inicio).has_value(), c.rechazo);
    }
}

// The message is what the bars encode; the text is the caption by which the tests find the label
// in the PDF. Both are read as Latin-1, so an accented UTF-8 literal would come out wrong.
ControlCodigoBarras Etiqueta(int simbologia, const char *mensaje, const char *texto)
{
    ControlCodigoBarras c;
    c.setSimbologia(simbologia);
    c.setMensaje(QString::fromLatin1(mensaje));
    c.setTexto1(QString::fromLatin1(texto));
    return c;
}

using Palabra = torvex::test::PalabraPdf;

// Callers index the result, so they rely on the words coming page by page and from the top down.
QList<Palabra> Palabras(const QString &pdf, const QString &palabra)
{
    return torvex::test::PalabrasPdf(pdf, palabra);
}

TEST(HojaEtiquetas, ImprimeEnPdfCadaEtiquetaEnSuSitio)
{
    const QString pdf = torvex::test::freshDir(QStringLiteral("hoja")) + QStringLiteral("/hoja.pdf");
    // The separations are left unset and count as zero here: label corners fall at 10 and 70
    // across, 10 and 40 down.
    MedidasHoja m;
    m.margenVertical = 10;
    m.margenHorizontal = 10;
    m.alto = 30;
    m.ancho = 60;
    m.numeroHorizontal = 2;
    m.numeroVertical = 2;
    {
        // The block ends the writer's life before the PDF is read back below.
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        // With no page margins, positions count from the edge of the paper, as the expected
        // corners do.
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // Each entry is a label and its number of copies. The digits 400638133393 call for check
        // digit 1, so the message ending in 2 is invalid, and its 4 copies must neither count nor
        // leave a gap.
        const QList<EtiquetaImpresa> lineas = {
            {Etiqueta(10, "4006381333931", "EAN1"), 2},
            {Etiqueta(6, "ABC", "NADA"), 0},           // no labels asked
            {Etiqueta(10, "4006381333932", "MALO"), 4}, // bad check digit: takes no place
            {Etiqueta(6, "TX-128", "C128"), 2},
        };
        // The result counts labels printed, 2 + 2, not labels asked for.
        EXPECT_EQ(ImprimeEtiquetas(escritor, m, 2, lineas), 4);
    }
    torvex::test::guardaArtefacto(pdf, QStringLiteral("hoja-etiquetas.pdf"));

    // From position 2: EAN at (row 1, col 2) and (row 2, col 1); Code 128 at
    // (row 2, col 2) and on a second sheet at (row 1, col 1).
    const QList<Palabra> ean = Palabras(pdf, QStringLiteral("EAN1"));
    const QList<Palabra> c128 = Palabras(pdf, QStringLiteral("C128"));
    ASSERT_EQ(ean.size(), 2);
    ASSERT_EQ(c128.size(), 2);
    EXPECT_TRUE(Palabras(pdf, QStringLiteral("MALO")).isEmpty());
    EXPECT_TRUE(Palabras(pdf, QStringLiteral("NADA")).isEmpty());
    struct Esperado {
        Palabra p;
        int pagina;
        double columna, fila; // label's corner
    };
    const Esperado esperados[] = {
        {ean[0], 1, 70, 10}, {ean[1], 1, 10, 40}, {c128[0], 1, 70, 40}, {c128[1], 2, 10, 10}};
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(testing::Message() << e.columna << "," << e.fila);
        EXPECT_EQ(e.p.pagina, e.pagina);
        EXPECT_GE(e.p.x, e.columna);
        EXPECT_LT(e.p.x, e.columna + 60);
        EXPECT_GE(e.p.y, e.fila);
        EXPECT_LT(e.p.y, e.fila + 8); // the first text heads the label
    }
    // The number must also be readable as text, once for each EAN label.
    EXPECT_EQ(Palabras(pdf, QStringLiteral("4006381333931")).size(), 2);
}

TEST(HojaEtiquetas, SinEtiquetasNoHayPagina)
{
    const QString pdf = torvex::test::freshDir(QStringLiteral("vacia")) + QStringLiteral("/vacia.pdf");
    MedidasHoja m = Ejemplo();
    {
        QPdfWriter escritor(pdf);
        EXPECT_EQ(ImprimeEtiquetas(escritor, m, 1, {{Etiqueta(10, "1", "X"), 3}}), 0);
        // Here the label is valid but start 0 is refused, so again nothing is printed.
        EXPECT_EQ(ImprimeEtiquetas(escritor, m, 0, {{Etiqueta(10, "4006381333931", "X"), 3}}), 0);
    }
    // Passes with no file, an empty file or a PDF without the caption. The order matters: the
    // words are looked for only once the file is known to exist and hold something.
    EXPECT_FALSE(QFile::exists(pdf) && QFile(pdf).size() > 0 && !Palabras(pdf, QStringLiteral("X")).isEmpty());
}

} // namespace

namespace {

TEST(HojaEtiquetas, TextosSegunLasMarcas)
{
    struct Caso {
        bool codigo, descripcion, precio;
        const char *texto1, *texto2;
    };
    const Caso casos[] = {
        {false, false, false, "", ""},
        {true, false, false, "A-1", ""},
        {false, true, false, "Tornillo", ""}, // no break before it
        {true, true, false, "A-1\r\nTornillo", ""},
        {true, true, true, "A-1\r\nTornillo", "Precio: 1,25 €"},
        {false, false, true, "", "Precio: 1,25 €"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << c.descripcion << c.precio);
        ControlCodigoBarras etiqueta;
        // Old texts are put in first to prove that an unmarked part clears what the label held
        // instead of leaving it.
        etiqueta.setTexto1(QStringLiteral("anterior"));
        etiqueta.setTexto2(QStringLiteral("anterior"));
        PonTextosEtiqueta(etiqueta, {QStringLiteral("A-1"), QStringLiteral("Tornillo"), QStringLiteral("1,25"),
                                     c.codigo, c.descripcion, c.precio});
        EXPECT_EQ(etiqueta.texto1(), QString::fromUtf8(c.texto1));
        EXPECT_EQ(etiqueta.texto2(), QString::fromUtf8(c.texto2));
    }
    // A blank code with its mark still gives way to the description alone.
    ControlCodigoBarras etiqueta;
    PonTextosEtiqueta(etiqueta, {QStringLiteral("  "), QStringLiteral("Tuerca"), {}, true, true, false});
    EXPECT_EQ(etiqueta.texto1(), QStringLiteral("Tuerca"));
}

} // namespace
