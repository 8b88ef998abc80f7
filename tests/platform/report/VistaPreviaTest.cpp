// The preview window: pages, zoom, printing and PDF from the same pages.
#include "InformeFixture.h"
#include "support/TestEnv.h"

#include "platform/report/Impresoras.h"
#include "platform/report/VistaPrevia.h"
#include "platform/ui/DialogosGuion.h"
#include "support/Espera.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace torvex::report {
namespace {

// Builds a report of the given number of pages, each holding one stroke whose text counts from 1,
// so documento(2) carries "Hoja 1" and "Hoja 2". The tests rely on the title too: it comes back as
// the window's title and as the name proposed for the PDF.
DocumentoInforme documento(int paginas)
{
    DocumentoInforme d;
    d.titulo = QStringLiteral("Impresión de Facturas");
    d.fuentes.push_back(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int i = 0; i < paginas; ++i) {
        PaginaInforme p;
        Trazo t;
        t.p1 = QPointF(20, 30);
        t.texto = QStringLiteral("Hoja %1").arg(i + 1);
        p.trazos.push_back(t);
        d.AnadePagina(p);
    }
    return d;
}

TEST(VistaPrevia, NavegaPorLasPaginasYCambiaElZoom)
{
    VistaPrevia v(documento(3));
    v.resize(800, 900);
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Impresión de Facturas"));
    auto *etiqueta = v.findChild<QLabel *>(QStringLiteral("Pagina"));
    auto *siguiente = v.findChild<QToolButton *>(QStringLiteral("Siguiente"));
    auto *anterior = v.findChild<QToolButton *>(QStringLiteral("Anterior"));
    auto *ultima = v.findChild<QToolButton *>(QStringLiteral("Ultima"));
    auto *primera = v.findChild<QToolButton *>(QStringLiteral("Primera"));
    // findChild gives null when no child has both that name and that type, so all five are checked
    // before any is used.
    ASSERT_TRUE(etiqueta && siguiente && anterior && ultima && primera);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(anterior->isEnabled());
    siguiente->click();
    // Pagina() counts from 0 and the label from 1. The steps below go 0, 1, 2, back to 1 with Page
    // Up, and to 0 again.
    EXPECT_EQ(v.Pagina(), 1);
    ultima->click();
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Página 3 de 3"));
    EXPECT_FALSE(siguiente->isEnabled());
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(v.Pagina(), 1);
    primera->click();
    EXPECT_EQ(v.Pagina(), 0);

    // 200% at the offscreen screen's 96 dpi: twice 96 pixels to the inch, in pixels per millimetre.
    v.FijaZoom(VistaPrevia::Ajuste::Porcentaje, 200);
    // About 7.56 pixels per millimetre. The comparison allows for the last bits of rounding, so
    // the order of the arithmetic does not matter.
    EXPECT_DOUBLE_EQ(v.Escala(), 2 * 96 / 25.4);
    auto *zoom = v.findChild<QComboBox *>(QStringLiteral("Zoom"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("200%"));
    v.FijaZoom(VistaPrevia::Ajuste::Completa);
    const double completa = v.Escala();
    v.FijaZoom(VistaPrevia::Ajuste::Ancho);
    // A whole page has to fit in width as well, so its scale cannot really pass the one for the
    // width. When the width is the tighter limit the two nearly meet, hence the 1% of slack.
    EXPECT_GT(v.Escala(), completa * 0.99);
}

TEST(VistaPrevia, AbreAlAnchoDeLaPaginaYSeCierraConEscapeOConSuBoton)
{
    // The page fills the width the window leaves it, as soon as it shows.
    auto *v = new VistaPrevia(documento(1));
    // Turns null by itself when the window is destroyed, which is how the test sees that closing
    // also deletes it.
    QPointer<VistaPrevia> vivo(v);
    v->show();
    // The widths measured below mean something only once the window is on screen and laid out.
    ASSERT_TRUE(torvex::test::EsperaExpuesta(v));
    auto *desplaza = v->findChild<QScrollArea *>(QStringLiteral("Desplazamiento"));
    ASSERT_NE(desplaza, nullptr);
    EXPECT_EQ(v->findChild<QComboBox *>(QStringLiteral("Zoom"))->currentText(), QStringLiteral("Ancho de página"));
    const int hoja = desplaza->widget()->width();
    // With a viewport 600 pixels wide the sheet must measure from 541 to 600: nearly all of it,
    // and never so much that it has to scroll sideways.
    EXPECT_GT(hoja, desplaza->viewport()->width() * 9 / 10);
    EXPECT_LE(hoja, desplaza->viewport()->width());
    EXPECT_LE(v->height(), 800);

    QTest::keyClick(v, Qt::Key_Escape);
    // Waiting runs the event loop, so a deletion left for later still happens before the check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return vivo.isNull(); }, torvex::test::kEsperaMaxima));

    v = new VistaPrevia(documento(1));
    vivo = v;
    v->show();
    auto *cerrar = v->findChild<QToolButton *>(QStringLiteral("Cerrar"));
    ASSERT_NE(cerrar, nullptr);
    EXPECT_EQ(cerrar->text(), QStringLiteral("Cerrar"));
    cerrar->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return vivo.isNull(); }, torvex::test::kEsperaMaxima));
}

TEST(VistaPrevia, ImprimeYExportaLasMismasPaginas)
{
    const QString carpeta = torvex::test::freshDir(QStringLiteral("vista"));
    ImpresorasPrueba impresoras({QStringLiteral("Oficina"), QStringLiteral("Almacén")}, carpeta);
    ui::DialogosGuion guion;
    // The answers are used up in order, first the printer and then the file, so Imprimir has to be
    // clicked before Exportar. Almacén is not the printer offered by default, which shows that the
    // answer was heeded.
    guion.Responde("Almacén").Responde(carpeta + QStringLiteral("/copia.pdf"));
    VistaPrevia v(documento(2));
    v.findChild<QToolButton *>(QStringLiteral("Imprimir"))->click();
    v.findChild<QToolButton *>(QStringLiteral("Exportar"))->click();
    ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'\n').toStdString();
    ASSERT_EQ(impresoras.Impresiones().size(), 1u);
    EXPECT_EQ(impresoras.Impresiones()[0].impresora, QStringLiteral("Almacén"));
    EXPECT_EQ(impresoras.Impresiones()[0].paginas, 2);
    EXPECT_EQ(guion.Peticiones()[0].porDefecto, QStringLiteral("Oficina"));
    EXPECT_EQ(guion.Peticiones()[1].porDefecto, QStringLiteral("Impresión de Facturas.pdf"));
    // The text is compared and not the bytes, since two PDF files with the same pages can differ
    // in details such as their creation date.
    const QString impreso = test::textoPdf(impresoras.Impresiones()[0].fichero);
    const QString exportado = test::textoPdf(carpeta + QStringLiteral("/copia.pdf"));
    torvex::test::guardaArtefacto(carpeta + QStringLiteral("/copia.pdf"), QStringLiteral("Impresion de Facturas.pdf"));
    // Shows that the last page was written, and that the equality below is not one between two
    // empty texts.
    EXPECT_TRUE(exportado.contains(QStringLiteral("Hoja 2")));
    EXPECT_EQ(impreso, exportado);
}

TEST(VistaPrevia, SinImpresorasLoDice)
{
    ImpresorasPrueba ninguna({}, torvex::test::freshDir(QStringLiteral("vista")));
    ui::DialogosGuion guion;
    // Answers the notice itself. The single request counted below shows that no choice of printer
    // was asked for as well.
    guion.Responde(ui::vbOK);
    VistaPrevia v(documento(1));
    v.Imprime();
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().texto, QStringLiteral("No hay ninguna impresora instalada en este equipo."));
    EXPECT_TRUE(ninguna.Impresiones().empty());
}

} // namespace
} // namespace torvex::report
