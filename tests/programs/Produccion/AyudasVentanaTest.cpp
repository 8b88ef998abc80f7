/*
 * Checks two helpers for Produccion's windows on widgets built in the test: EstaRatonSobreControl,
 * which tells whether a point on the screen lies over a control, and TraduceFormulario, which
 * replaces texts by looking up numbers in a table. VentanaConNumeros supplies the widgets for the
 * second, with valid and invalid numbers placed where the helper looks for them. One test passes a
 * table and compares the resulting texts; another passes none and expects the originals.
 */
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "programs/Produccion/IDIOMARES.h"
#include "programs/Produccion/Mouse.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace torvex;
using produccion::EstaRatonSobreControl;
using produccion::TraduceFormulario;

namespace {

// The pointer over a control: every edge counts as inside.
TEST(RatonSobreControl, LosBordesCuentanComoDentro)
{
    QWidget ventana;
    ventana.setGeometry(200, 150, 300, 200);
    // ajeno gets no parent, so it is a window of its own and not a control of ventana.
    QWidget control(&ventana), plano(&ventana), ajeno;
    control.setGeometry(10, 20, 40, 30);
    plano.setGeometry(60, 20, 0, 30);
    ventana.show();
    // Points are measured from the control's mapped corner, not from 200 + 10 and 150 + 20, so the
    // result does not depend on where the desktop really places the window.
    const QPoint o = control.mapToGlobal(QPoint(0, 0));
    // The control is 40 by 30, so its pixels have offsets 0 to 39 and 0 to 29. Offset (40, 30)
    // still counts as inside and 41 or 31 does not: the range includes both ends, unlike
    // QRect::contains, which would refuse 40.
    const struct {
        QPoint puntero;
        bool dentro;
    } casos[] = {
        {o, true},
        {o + QPoint(40, 30), true},  // right and bottom edges
        {o + QPoint(41, 10), false}, // one pixel beyond
        {o + QPoint(10, 31), false},
        {o + QPoint(-1, 10), false},
        {o + QPoint(20, -1), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EstaRatonSobreControl(&ventana, &control, c.puntero), c.dentro)
            << c.puntero.x() - o.x() << "," << c.puntero.y() - o.y();
    // With width 0 the same inclusive range shrinks to offset 0, so x = 0 is inside and x = 1 is
    // outside.
    const QPoint p = plano.mapToGlobal(QPoint(0, 0));
    EXPECT_TRUE(EstaRatonSobreControl(&ventana, &plano, p + QPoint(0, 5))) << "zero width: its left edge only";
    EXPECT_FALSE(EstaRatonSobreControl(&ventana, &plano, p + QPoint(1, 5)));
    EXPECT_FALSE(EstaRatonSobreControl(&ventana, &ajeno, ajeno.mapToGlobal(QPoint(1, 1)))) << "not on this window";
}

// A window as designed: numbers in the Tags, menu captions and tips.
struct VentanaConNumeros : QWidget {
    // Plain pointers for the tests to read; the widgets and actions belong to the window through
    // their Qt parents and go with it.
    QLabel *etiqueta12, *etiqueta7, *etiquetaVacia;
    QPushButton *boton12, *botonCero, *botonNegativo, *botonRedondeo;
    QCheckBox *casilla;
    QAction *menuNumero, *menuTexto, *herramienta;
    QTabBar *pestanas;
    ui::SideBar *lateral;

    VentanaConNumeros()
    {
        // Built on the window, the layout makes it the parent of every widget added, which is why
        // the labels and buttons are created without one.
        auto *l = new QVBoxLayout(this);
        const auto etiqueta = [&](const char *texto, const char *tag) {
            // Read as UTF-8 because the label texts have accents; Latin-1 would turn each accented
            // letter into two characters.
            auto *e = new QLabel(QString::fromUtf8(texto));
            e->setProperty("Tag", QString::fromLatin1(tag));
            l->addWidget(e);
            return e;
        };
        const auto boton = [&](const char *texto, const char *tag) {
            auto *b = new QPushButton(QString::fromLatin1(texto));
            b->setProperty("Tag", QString::fromLatin1(tag));
            l->addWidget(b);
            return b;
        };
        // The same Tag as boton12 with the opposite result: a label needs the whole Tag to be a
        // number, so "12abc" leaves it alone, while a button takes the leading 12. Blanks around
        // the number, as in " 7 ", do no harm.
        etiqueta12 = etiqueta("Código", "12abc");
        etiqueta7 = etiqueta("Nombre", " 7 ");
        etiquetaVacia = etiqueta("Vacía", "");
        boton12 = boton("&Grabar", "12abc");
        botonCero = boton("&Borrar", "0");
        // The table has an entry for 7, so this button would change if the sign were lost.
        botonNegativo = boton("&Salir", "-7");
        // 6.5 gives 6 and so "seis"; rounding halves up would give 7, which is also in the table,
        // and the test would see "siete".
        botonRedondeo = boton("&Nuevo", "6.5"); // halves go to the even number
        botonRedondeo->setToolTip(QStringLiteral("12 ayuda"));
        casilla = new QCheckBox(QStringLiteral("Activo"));
        casilla->setProperty("Tag", QStringLiteral("99999")); // beyond 16 bits
        l->addWidget(casilla);
        auto *barraMenus = new QMenuBar(this);
        QMenu *archivo = barraMenus->addMenu(QStringLiteral("&Archivo"));
        // Menu entries have no Tag here: the caption itself is the number. The tool button's tip
        // works the same way.
        menuNumero = archivo->addAction(QStringLiteral("7"));
        menuTexto = archivo->addAction(QStringLiteral("&Salir"));
        auto *barra = new QToolBar(this);
        herramienta = barra->addAction(QStringLiteral("Grabar"));
        herramienta->setToolTip(QStringLiteral("12"));
        pestanas = new QTabBar(this);
        pestanas->addTab(QStringLiteral("General"));
        // The tab's data stands in for a Tag and decides its caption; its tip, "Datos", has no
        // number and stays.
        pestanas->setTabData(0, QStringLiteral("7"));
        pestanas->setTabToolTip(0, QStringLiteral("Datos"));
        lateral = new ui::SideBar(this);
        // The Tag of the bar itself gives the caption of its current group, while the items carry
        // their own tags.
        lateral->setProperty("Tag", QStringLiteral("12"));
        ui::SideBarGroup *g = lateral->AddGroup(QStringLiteral("G"), QStringLiteral("General"));
        g->Add(QStringLiteral("SALIR"), QStringLiteral("Salir"))->setTag(QStringLiteral("7"));
        g->Add(QStringLiteral("NUEVO"), QStringLiteral("Nuevo"))->setTag(QStringLiteral("x"));
    }
};

TEST(TraduceFormulario, CadaTextoTomaElNumeroDeSuSitio)
{
    VentanaConNumeros v;
    // Only 6, 7 and 12 have a text, so a 0 finds nothing and the button keeps its caption.
    TraduceFormulario(&v, {{6, "seis"}, {7, "siete"}, {12, "doce"}});
    EXPECT_EQ(v.etiqueta12->text(), "Código") << "a label's Tag must be a number";
    EXPECT_EQ(v.etiqueta7->text(), "siete");
    EXPECT_EQ(v.etiquetaVacia->text(), "Vacía");
    EXPECT_EQ(v.boton12->text(), "doce") << "other controls take the Tag's leading number";
    EXPECT_EQ(v.botonCero->text(), "&Borrar");
    EXPECT_EQ(v.botonNegativo->text(), "&Salir");
    EXPECT_EQ(v.botonRedondeo->text(), "seis");
    // The tip is translated apart from the caption: "12 ayuda" gives 12 although the same button's
    // Tag gives 6.
    EXPECT_EQ(v.botonRedondeo->toolTip(), "doce");
    EXPECT_EQ(v.casilla->text(), "Activo");
    EXPECT_EQ(v.menuNumero->text(), "siete");
    EXPECT_EQ(v.menuTexto->text(), "&Salir");
    EXPECT_EQ(v.herramienta->toolTip(), "doce");
    EXPECT_EQ(v.herramienta->text(), "Grabar");
    EXPECT_EQ(v.pestanas->tabText(0), "siete");
    EXPECT_EQ(v.pestanas->tabToolTip(0), "Datos");
    EXPECT_EQ(v.lateral->CurrentGroup()->Caption(), "doce");
    // Items are counted from 1, so this is SALIR with tag 7, and Item(2) is NUEVO, whose tag "x"
    // is no number.
    EXPECT_EQ(v.lateral->CurrentGroup()->Item(1)->Text(), "siete");
    EXPECT_EQ(v.lateral->CurrentGroup()->Item(2)->Text(), "Nuevo");
}

// The program ships no string table: nothing changes.
TEST(TraduceFormulario, SinTablaNadaCambia)
{
    VentanaConNumeros v;
    TraduceFormulario(&v);
    EXPECT_EQ(v.etiqueta7->text(), "Nombre");
    EXPECT_EQ(v.boton12->text(), "&Grabar");
    // A number without a text stays visible as it is; it is not blanked.
    EXPECT_EQ(v.menuNumero->text(), "7");
    EXPECT_EQ(v.lateral->CurrentGroup()->Caption(), "General");
}

} // namespace
