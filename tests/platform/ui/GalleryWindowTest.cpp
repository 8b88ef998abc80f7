/*
 * Shows the gallery window, checks its command bar, side bar and maintenance frame, then saves a
 * picture of it among the test artifacts and samples its pixels.
 */
#include "QStringPrinter.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/gallery/GalleryWindow.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "platform/ui/SideBar.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace torvex::ui;

TEST(GalleryWindow, SeDibujaEnUnPng)
{
    GalleryWindow w;
    w.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&w));
    QTest::qWait(50);

    EXPECT_NE(w.barra()->Tools("EMPRESA"), nullptr);
    EXPECT_EQ(w.lateral()->GroupCount(), 4);
    EXPECT_FALSE(w.marco()->ComandoHabilitado(MarcoMantenimiento::Listado));

    const QString ruta = torvex::test::artifactDir() + "/gallery.png";
    const QImage imagen = w.grab().toImage();
    ASSERT_TRUE(imagen.save(ruta));
    ASSERT_TRUE(QFileInfo(ruta).size() > 0);

    // A blank or black picture would mean nothing was drawn.
    QSet<QRgb> colores;
    // Every seventh pixel of every seventh row is enough: a window left blank would give a single
    // colour, far from the more than 50 required.
    for (int y = 0; y < imagen.height(); y += 7) {
        for (int x = 0; x < imagen.width(); x += 7)
            colores.insert(imagen.pixel(x, y));
    }
    EXPECT_GT(colores.size(), 50);
    std::cout << "gallery: " << ruta.toStdString() << "\n";
}
