// The fit every program gives its windows as they show.
#include "platform/ui/VentanasEnPantalla.h"
#include "support/Espera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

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
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&v)) << c.que;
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
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&quieta));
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
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&v));
        EXPECT_TRUE(libre().contains(v.frameGeometry())) << alto;
        EXPECT_GE(area->viewport()->width(), 250) << alto;
        EXPECT_EQ(area->viewport()->height() >= alto, alto <= libre().height() - 40) << alto;
    }
}

// A window whose bar of tools hides some behind its "»" grows to show them
// all, where the screen has the room; a bar wider than the screen leaves the
// window as it was.
TEST(VentanasEnPantalla, LaVentanaCreceHastaMostrarSuBarraDeHerramientas)
{
    const ConAjuste ajuste;
    const struct {
        int herramientas;
        bool caben;
    } casos[] = {{3, true}, {60, false}};
    for (const auto &c : casos) {
        QWidget v;
        auto *capa = new QVBoxLayout(&v);
        auto *barra = new QToolBar(&v);
        for (int i = 0; i < c.herramientas; ++i)
            barra->addAction(QStringLiteral("Grabar configuración %1").arg(i));
        capa->addWidget(barra);
        capa->addStretch(1);
        v.resize(150, 120);
        v.show();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&v)) << c.herramientas;
        QTest::qWait(20);
        const auto *mas = barra->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(mas, nullptr);
        EXPECT_EQ(mas->isVisible(), !c.caben) << c.herramientas;
        EXPECT_EQ(v.width() >= barra->sizeHint().width(), c.caben) << c.herramientas;
        if (!c.caben)
            EXPECT_EQ(v.width(), std::max(150, v.minimumSizeHint().width())) << "no wider than its own layout asks";
        EXPECT_TRUE(libre().contains(v.frameGeometry())) << c.herramientas;
    }
}

// The room a box's text has: its width less frame and margins.
int sitioDeTexto(const QLineEdit *e)
{
    return e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 4;
}

// A box, a list or a caption laid out narrower than what it holds widens to
// it as the window shows; the window grows as far as the screen lets it and
// gives back what it cannot hold.
TEST(VentanasEnPantalla, CajasListasYRotulosMuestranLoQueGuardan)
{
    const ConAjuste ajuste;
    const struct {
        const char *que;
        int cajas;           // boxes of 35 characters side by side
        const char *rotulo;  // the caption before each
        bool todas;          // each shows its 35 characters
    } casos[] = {{"una caja tras un rótulo largo", 1, "Apellidos y Nombre o Razón Social", true},
                 {"más de las que caben en la pantalla", 5, "N", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.que);
        QWidget v;
        auto *fila = new QHBoxLayout(&v);
        QList<QLineEdit *> cajas;
        for (int i = 0; i < c.cajas; ++i) {
            fila->addWidget(new QLabel(QString::fromUtf8(c.rotulo)));
            auto *e = new QLineEdit;
            e->setMaxLength(35);
            fila->addWidget(e);
            cajas << e;
        }
        auto *lista = new QComboBox;
        lista->addItems({QStringLiteral("1 - General"), QStringLiteral("3 - Superreducido")});
        fila->addWidget(lista);
        v.resize(300, 60);
        v.show();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&v));
        QTest::qWait(20);
        EXPECT_TRUE(libre().contains(v.frameGeometry()));
        const int treintaYCinco = cajas[0]->fontMetrics().averageCharWidth() * 35;
        if (c.todas) {
            for (QLineEdit *e : cajas)
                EXPECT_GE(sitioDeTexto(e), treintaYCinco);
            EXPECT_GE(lista->width(), lista->sizeHint().width()) << "its widest choice whole";
        } else {
            // The first ones keep the room there is, the last ones give theirs back.
            EXPECT_GE(sitioDeTexto(cajas.first()), treintaYCinco);
            EXPECT_LT(sitioDeTexto(cajas.last()), treintaYCinco);
        }
    }
}

// A control placed by hand widens into empty room at its right, and only there.
TEST(VentanasEnPantalla, UnaMarcaPuestaAManoCreceSoloEnElHuecoLibre)
{
    const ConAjuste ajuste;
    QWidget v;
    v.resize(500, 120);
    auto *libreAlLado = new QCheckBox(QStringLiteral("Filtrar documentos por fecha"), &v);
    libreAlLado->setGeometry(10, 10, 60, 20);
    auto *conVecino = new QCheckBox(QStringLiteral("Filtrar documentos por cliente"), &v);
    conVecino->setGeometry(10, 50, 60, 20);
    auto *vecino = new QLineEdit(&v);
    vecino->setGeometry(80, 50, 100, 20);
    v.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&v));
    EXPECT_GE(libreAlLado->width(), libreAlLado->sizeHint().width());
    EXPECT_EQ(conVecino->width(), 60) << "it would cover its neighbour";
    EXPECT_EQ(vecino->geometry(), QRect(80, 50, 100, 20));
}

// A heading its column cuts widens it into room a description has to spare;
// the columns still end inside the grid.
TEST(VentanasEnPantalla, UnaCabeceraCortadaTomaSitioDeLaDescripcion)
{
    const ConAjuste ajuste;
    QWidget v;
    auto *t = new QTableWidget(2, 3);
    t->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Unidades")});
    t->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Tornillo de cabeza plana")));
    (new QVBoxLayout(&v))->addWidget(t);
    v.resize(420, 200);
    QHeaderView *h = t->horizontalHeader();
    h->resizeSection(0, 60);
    h->resizeSection(1, 260);
    h->resizeSection(2, 20);
    v.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&v));
    QTest::qWait(20);
    EXPECT_GT(h->sectionSize(2), h->fontMetrics().horizontalAdvance(QStringLiteral("Unidades")));
    EXPECT_LT(h->sectionSize(1), 260) << "the description gave the room";
    EXPECT_LE(h->length(), t->viewport()->width());
}

} // namespace
