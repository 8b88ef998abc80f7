// The fit every program gives its windows as they show.
#include "platform/ui/VentanasEnPantalla.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QRect libre() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The program-wide fit, installed for one test only.
struct ConAjuste {
    ConAjuste() { torvex::ui::InstalaVentanasEnPantalla(); }
    ~ConAjuste() { torvex::ui::QuitaVentanasEnPantalla(); }
};

TEST(VentanasEnPantalla, CadaVentanaAbreEnteraDentroDeLaPantalla)
{
    const ConAjuste ajuste;
    const QRect l = libre();
    // Sizes are the window's own; places are its frame's.
    const struct Caso {
        const char *que;
        QRect pedida;   // where and how large its own code put it
        QPoint esquina; // where its frame's top left corner shows, or (0, 0): not checked
        QSize tam;      // its size, or invalid for "as tall as the screen"
        Qt::Edges toca; // the screen edges its frame then touches
    } casos[] = {
        {"centrada en un área de otra pantalla", QRect(-277, -145, 400, 300), l.topLeft(), QSize(400, 300),
         Qt::LeftEdge | Qt::TopEdge},
        {"más abajo de lo que cabe", QRect(20, l.bottom() - 100, 300, 250), QPoint(), QSize(300, 250), Qt::BottomEdge},
        {"más alta que la pantalla", QRect(10, 274, 300, l.height() + 194), QPoint(), QSize(),
         Qt::TopEdge | Qt::BottomEdge},
        {"pasada del borde derecho", QRect(l.right() - 50, 40, 200, 100), QPoint(), QSize(200, 100), Qt::RightEdge},
    };
    for (const Caso &c : casos) {
        QWidget v;
        v.setGeometry(c.pedida);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v)) << c.que;
        const QRect marco = v.frameGeometry();
        EXPECT_TRUE(l.contains(marco)) << c.que;
        if (!c.esquina.isNull()) {
            EXPECT_EQ(marco.topLeft(), c.esquina) << c.que;
        }
        if (c.tam.isValid()) {
            EXPECT_EQ(v.size(), c.tam) << c.que;
        }
        EXPECT_EQ(marco.left() == l.left(), bool(c.toca & Qt::LeftEdge)) << c.que;
        EXPECT_EQ(marco.top() == l.top(), bool(c.toca & Qt::TopEdge)) << c.que;
        EXPECT_EQ(marco.right() == l.right(), bool(c.toca & Qt::RightEdge)) << c.que;
        EXPECT_EQ(marco.bottom() == l.bottom(), bool(c.toca & Qt::BottomEdge)) << c.que;
    }
    // One inside already stays where and as it was.
    QWidget quieta;
    quieta.setGeometry(30, 40, 200, 100);
    quieta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quieta));
    EXPECT_EQ(quieta.geometry(), QRect(30, 40, 200, 100));
}

// Fields laid out in a scroll area grow the window before they scroll, as
// far as the screen allows.
TEST(VentanasEnPantalla, LaVentanaCreceHastaMostrarSusCampos)
{
    const ConAjuste ajuste;
    for (const int alto : {300, 5000}) {
        QWidget v;
        auto *area = new QScrollArea(&v);
        area->setWidgetResizable(true);
        auto *campos = new QLabel(QStringLiteral("campos"));
        campos->setMinimumSize(250, alto);
        area->setWidget(campos);
        (new QVBoxLayout(&v))->addWidget(area);
        v.resize(120, 100);
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_TRUE(libre().contains(v.frameGeometry())) << alto;
        EXPECT_GE(area->viewport()->width(), 250) << alto;
        EXPECT_EQ(area->viewport()->height() >= alto, alto <= libre().height() - 40) << alto;
    }
}

} // namespace
