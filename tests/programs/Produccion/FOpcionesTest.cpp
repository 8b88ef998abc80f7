#include "platform/registry/Registro.h"
#include "programs/Produccion/ClavesProduccion.h"
#include "programs/Produccion/FOpciones.h"
#include "support/TestEnv.h"
#include "support/Espera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;
using produccion::FOpciones;

namespace {

QString lee(const char *nombre)
{
    RaizRegistro = 0;
    return LEEREGISTRO(FOpciones::Clave, nombre);
}

void escribe(const char *nombre, const char *valor)
{
    RaizRegistro = 0;
    ESCRIBEREGISTRO(FOpciones::Clave, nombre, QString::fromUtf8(valor), 1);
}

// A user's click on a box of the window.
void pulsa(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

struct Estado {
    bool combo1, check2, check3, picture10, text1, picture11, text2;
};

void esperaHabilitados(const FOpciones &f, Estado e, const char *paso)
{
    SCOPED_TRACE(paso);
    EXPECT_EQ(f.Combo1()->isEnabled(), e.combo1);
    EXPECT_EQ(f.Check2()->isEnabled(), e.check2);
    EXPECT_EQ(f.Check3()->isEnabled(), e.check3);
    EXPECT_EQ(f.Picture10()->isEnabled(), e.picture10);
    EXPECT_EQ(f.Text1()->isEnabled(), e.text1);
    EXPECT_EQ(f.Picture11()->isEnabled(), e.picture11);
    EXPECT_EQ(f.Text2()->isEnabled(), e.text2);
}

constexpr Estado todoCerrado{false, false, false, false, false, false, false};
constexpr Estado todoAbierto{true, true, true, true, true, true, true};

// The first start seeds the options; the window shows and stores them.
// "Procesar" opens both article options with their code boxes at once,
// "Art.Materia Prima" opens the labour one's box too, and clearing a box
// clears and closes those below it, keeping the codes typed.
TEST(OpcionesProduccion, SeSiembranYCadaCasillaAbreLoSuyo)
{
    produccion::CreaClavesProduccion();
    for (auto [nombre, valor] : {std::pair{"check1", "0"}, {"check2", "0"}, {"check3", "0"},
                                 {"ElementoSeleccionadoCombo1", "0"}, {"CodigoArticulo1", ""}, {"CodigoArticulo2", ""}})
        EXPECT_EQ(lee(nombre), valor) << nombre;
    {
        FOpciones f;
        f.show();
        EXPECT_FALSE(f.Check1()->isChecked());
        EXPECT_EQ(f.Combo1()->currentText(), "Albaranes");
        esperaHabilitados(f, todoCerrado, "seeded");

        pulsa(f.Check1());
        EXPECT_FALSE(f.Check2()->isChecked());
        esperaHabilitados(f, todoAbierto, "Procesar ticked");
        pulsa(f.Check2());
        pulsa(f.Check3());
        QTest::keyClicks(f.Text1(), "0000000007");
        QTest::keyClicks(f.Text2(), "MO");
        esperaHabilitados(f, todoAbierto, "all ticked");
        QTest::mouseClick(f.findChild<QPushButton *>("cmdAceptar"), Qt::LeftButton);
    }
    for (auto [nombre, valor] : {std::pair{"check1", "1"}, {"check2", "1"}, {"check3", "1"},
                                 {"ElementoSeleccionadoCombo1", "0"}, {"CodigoArticulo1", "0000000007"},
                                 {"CodigoArticulo2", "MO"}})
        EXPECT_EQ(lee(nombre), valor) << nombre;

    produccion::CreaClavesProduccion(); // a later start keeps what was set
    FOpciones f;
    f.show();
    EXPECT_TRUE(f.Check3()->isChecked());
    EXPECT_EQ(f.Text2()->text(), "MO");
    pulsa(f.Check2());
    EXPECT_FALSE(f.Check3()->isChecked());
    esperaHabilitados(f, {true, true, false, false, false, false, false}, "Art.Materia Prima cleared");
    pulsa(f.Check3());
    EXPECT_FALSE(f.Check3()->isChecked()) << "a closed box takes no click";
    pulsa(f.Check1());
    EXPECT_FALSE(f.Check2()->isChecked());
    esperaHabilitados(f, todoCerrado, "Procesar cleared");
    EXPECT_EQ(f.Text1()->text(), "0000000007") << "clearing a box keeps the codes";
    EXPECT_EQ(f.Text2()->text(), "MO");
    f.Aceptar();
    for (auto [nombre, valor] : {std::pair{"check1", "0"}, {"check2", "0"}, {"check3", "0"},
                                 {"CodigoArticulo1", "0000000007"}, {"CodigoArticulo2", "MO"}})
        EXPECT_EQ(lee(nombre), valor) << nombre;
}

// What each stored text shows: only "1" ticks; "-1" leaves the list without
// a choice, and is written back as it was.
TEST(OpcionesProduccion, LeeLoGuardadoComoEsta)
{
    const struct {
        const char *check1;
        bool marcada;
    } casos[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}, {"2", false}};
    CreaClaveRegistro(FOpciones::Clave, Hive::CurrentUser); // the key, without values
    for (const auto &c : casos) {
        SCOPED_TRACE(c.check1 ? c.check1 : "missing");
        if (c.check1)
            escribe("check1", c.check1);
        escribe("ElementoSeleccionadoCombo1", "-1");
        FOpciones f;
        EXPECT_EQ(f.Check1()->isChecked(), c.marcada);
        EXPECT_EQ(f.Combo1()->isEnabled(), c.marcada);
        EXPECT_EQ(f.Combo1()->currentIndex(), -1);
        EXPECT_EQ(f.Text1()->text(), "");
        f.Aceptar();
        EXPECT_EQ(lee("ElementoSeleccionadoCombo1"), "-1");
    }
}

// "&Cancelar" and the close picture store nothing.
TEST(OpcionesProduccion, CancelarYElAspaNoGuardan)
{
    produccion::CreaClavesProduccion();
    for (const char *salida : {"cmdCancelar", "NO"}) {
        SCOPED_TRACE(salida);
        FOpciones f;
        f.show();
        pulsa(f.Check1());
        QTest::keyClicks(f.Text1(), "ABC");
        QTest::mouseClick(f.findChild<QAbstractButton *>(salida), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(lee("check1"), "0");
        EXPECT_EQ(lee("CodigoArticulo1"), "");
    }
}

// The close picture lights at the timer's next tick while the pointer is over
// it, and goes back when the pointer leaves. The window's layout is left for
// people to look at.
TEST(OpcionesProduccion, ElAspaSeIluminaBajoElPuntero)
{
    produccion::CreaClavesProduccion();
    FOpciones f;
    f.move(100, 100);
    f.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&f));
    EXPECT_EQ(f.SSTab1()->count(), 1);
    EXPECT_EQ(f.SSTab1()->tabText(0), "General");
    EXPECT_EQ(f.Timer1()->interval(), 10);
    pulsa(f.Check1());
    f.grab().save(test::artifactDir() + "/FOpciones.png");

    const QPoint centro = f.NO()->mapToGlobal(f.NO()->rect().center());
    QCursor::setPos(centro);
    if (QCursor::pos() != centro)
        GTEST_SKIP() << "this platform does not move the pointer";
    const auto muestra = [&](int imagen) {
        return QTest::qWaitFor([&] { return f.NO()->icon().cacheKey() == f.ImageList1(imagen).cacheKey(); }, torvex::test::kEsperaMaxima);
    };
    EXPECT_TRUE(muestra(1));
    QCursor::setPos(f.mapToGlobal(QPoint(5, f.height() - 5)));
    EXPECT_TRUE(muestra(0));
}

} // namespace
