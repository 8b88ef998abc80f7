// Pages kept packed (in memory, then in a temporary file) read back exactly
// as they were laid out, with what was added to them later.
#include "platform/report/DocumentoInforme.h"

#include <gtest/gtest.h>

namespace torvex::report {
namespace {

// Depends only on n and lineas, so the test can build the expected page again instead of keeping
// 400 of them. With 40 lines it gives 43 strokes: 40 texts, then a box, a line and an image.
PaginaInforme pagina(int n, int lineas)
{
    PaginaInforme p;
    for (int i = 0; i < lineas; ++i) {
        Trazo t;
        t.p1 = QPointF(10.125, 20 + i * 4.5);
        t.texto = QStringLiteral("Página %1, línea %2 ñ").arg(n).arg(i);
        t.fuente = i % 3;
        t.color = QColor(10, 20, 30);
        p.trazos.push_back(t);
    }
    Trazo caja;
    caja.clase = Trazo::Clase::Caja;
    caja.caja = QRectF(1, 2, 3, 4);
    // 0.3 has no exact binary form and the test compares it without tolerance, so a loss of
    // precision in storage would show.
    caja.grosor = 0.3;
    caja.relleno = QColor(200, 200, 200);
    p.trazos.push_back(caja);
    Trazo linea;
    linea.clase = Trazo::Clase::Linea;
    linea.p1 = QPointF(0, 1);
    linea.p2 = QPointF(190, 1);
    linea.grosor = 0.2;
    p.trazos.push_back(linea);
    Trazo imagen;
    imagen.clase = Trazo::Clase::Imagen;
    imagen.caja = QRectF(5, 6, 7, 8);
    imagen.imagen = 0;
    p.trazos.push_back(imagen);
    return p;
}

TEST(DocumentoInforme, LasPaginasGuardadasSeLeenIgualYSeCompletan)
{
    // 400 pages of 40 lines: well past what stays in memory, so the last
    // pages come back from the temporary file.
    constexpr int Paginas = 400;
    DocumentoInforme d;
    for (int n = 0; n < Paginas; ++n)
        d.AnadePagina(pagina(n, 40));
    Trazo numero;
    numero.p1 = QPointF(170, 285);
    for (int n : {0, Paginas - 1}) {
        numero.texto = QStringLiteral("Página %1 de %2").arg(n + 1).arg(Paginas);
        d.Completa(n, {numero});
    }

    // Everything is read through a const copy while d is still alive, so the copy must reach the
    // packed pages and the numbers added to them.
    const DocumentoInforme copia = d;
    ASSERT_EQ(copia.NumeroPaginas(), Paginas);
    for (int n : {0, 1, 150, Paginas - 1}) {
        SCOPED_TRACE(n);
        const PaginaInforme esperada = pagina(n, 40);
        const PaginaInforme leida = copia.Pagina(n);
        const bool numerada = n == 0 || n == Paginas - 1;
        // 43 strokes, or 44 on pages 0 and 399. It has to stop here on a mismatch, because the
        // loop below indexes both vectors.
        ASSERT_EQ(leida.trazos.size(), esperada.trazos.size() + (numerada ? 1 : 0));
        // Compares the strokes laid out at first; a stroke added by Completa must come after them.
        for (size_t i = 0; i < esperada.trazos.size(); ++i) {
            const Trazo &a = esperada.trazos[i], &b = leida.trazos[i];
            EXPECT_EQ(b.clase, a.clase);
            EXPECT_EQ(b.texto, a.texto);
            EXPECT_EQ(b.p1, a.p1);
            EXPECT_EQ(b.p2, a.p2);
            EXPECT_EQ(b.caja, a.caja);
            EXPECT_EQ(b.fuente, a.fuente);
            EXPECT_EQ(b.color, a.color);
            EXPECT_EQ(b.relleno, a.relleno);
            EXPECT_EQ(b.grosor, a.grosor);
            EXPECT_EQ(b.imagen, a.imagen);
        }
        if (numerada) {
            EXPECT_EQ(leida.trazos.back().texto, QStringLiteral("Página %1 de 400").arg(n + 1));
        }
    }
    // 400 is the first number past the end: pages outside the range read as empty.
    EXPECT_TRUE(copia.Pagina(Paginas).trazos.empty());
    EXPECT_TRUE(copia.Pagina(-1).trazos.empty());
}

} // namespace
} // namespace torvex::report
