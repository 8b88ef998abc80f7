/*
 * Drives a grouped side bar through its public calls and through simulated mouse clicks, checking
 * lookups, signals and layout. Three of the tests share a fixture holding a shown bar with three
 * groups and spies on its two click signals; the last builds its own windows, since it compares
 * heights. Clicks go to the viewport of a group's list, and results are read back from the spies
 * or from the bar. Groups and items are numbered from 1, while the spies and the Qt lists count
 * from 0.
 */
#include "QStringPrinter.h"
#include "platform/ui/SideBar.h"
#include "platform/ui/SideBarGroup.h"
#include "platform/ui/SideBarItem.h"
#include "support/Espera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace torvex::ui;

namespace {

// The spies take the bar's address, so they must stay declared after it. They listen before the
// constructor body runs, so the exact counts below also require that filling and showing the bar
// emits neither signal.
struct Barra {
    SideBar barra;
    QSignalSpy clics{&barra, &SideBar::ItemClick};
    QSignalSpy grupos{&barra, &SideBar::GroupClick};

    Barra()
    {
        // Only image "1" is registered; "4", "3" and "9" name none added here, so the icon check
        // looks at PRODUCCION alone.
        barra.AddImage("1", barra.style()->standardIcon(QStyle::SP_ComputerIcon));
        auto *general = barra.AddGroup("", "General");
        general->Add("PRODUCCION", "Producción", "1");
        general->Add("VENTAS", "Ventas", "4");
        general->Add("SALIR", "Salir", "3");
        barra.AddGroup("HOY", "Para Hoy")->Add("PARA", "Abandonar para Hoy", "9");
        barra.AddGroup("", "TorVex");
        barra.resize(140, 500);
        barra.show();
    }
    // The point is in the coordinates of the list's viewport: click on that viewport, or map the
    // point before handing it to the bar.
    QPoint centro(SideBarItem *it)
    {
        QListWidget *l = it->group()->lista();
        return l->visualItemRect(it->item()).center();
    }
};

} // namespace

TEST(SideBar, GruposEItemsConClaves)
{
    Barra b;
    // Stops the test here if a group is missing, since the lines below dereference what Groups
    // returns.
    ASSERT_EQ(b.barra.GroupCount(), 3);
    EXPECT_EQ(b.barra.Groups(2)->Key(), "HOY");
    EXPECT_EQ(b.barra.Groups(2)->Caption(), "Para Hoy");
    EXPECT_EQ(b.barra.Groups(2)->Index(), 2);
    EXPECT_EQ(b.barra.Groups(0), nullptr);
    EXPECT_EQ(b.barra.Groups(4), nullptr);
    EXPECT_EQ(b.barra.Group("HOY"), b.barra.Groups(2));

    SideBarGroup *g = b.barra.Groups(1);
    EXPECT_EQ(g->Count(), 3);
    EXPECT_EQ(g->Item(2)->Key(), "VENTAS");
    EXPECT_EQ(g->Item("SALIR")->Text(), "Salir");
    EXPECT_FALSE(g->Item("PRODUCCION")->item()->icon().isNull()); // from the image list
    EXPECT_EQ(g->Add("VENTAS", "Otra vez"), nullptr);              // keys are unique in a group

    // A shortcut goes first in group 3, as the system adds it.
    SideBarGroup *tercero = b.barra.Groups(3);
    tercero->Add("ORBSEL", "Orbsel");
    // Position 1 puts it ahead of ORBSEL, already there, and the list widget must agree: its row 0
    // is the group's item 1.
    tercero->Add("FABRICANTES", "Fabricantes", QString(), 1);
    EXPECT_EQ(tercero->Item(1)->Key(), "FABRICANTES");
    EXPECT_EQ(tercero->lista()->item(0)->text(), "Fabricantes");
    EXPECT_TRUE(tercero->Remove("ORBSEL"));
    EXPECT_EQ(tercero->Count(), 1);
    EXPECT_EQ(b.barra.FindItem("FABRICANTES"), tercero->Item(1));
}

TEST(SideBar, ClicEnItemYGrupoActual)
{
    Barra b;
    SideBarItem *ventas = b.barra.Groups(1)->Item("VENTAS");
    QTest::mouseClick(b.barra.Groups(1)->lista()->viewport(), Qt::LeftButton, {}, b.centro(ventas));
    ASSERT_EQ(b.clics.size(), 1);
    // The first argument is the group's key, empty because General was added without one; the
    // second is the item's.
    EXPECT_EQ(b.clics[0][0].toString(), "");
    EXPECT_EQ(b.clics[0][1].toString(), "VENTAS");

    // Disabled, the item ignores both the mouse and a direct ClickItem, so the count stays at the
    // 1 from before.
    ventas->setEnabled(false);
    QTest::mouseClick(b.barra.Groups(1)->lista()->viewport(), Qt::LeftButton, {}, b.centro(ventas));
    b.barra.ClickItem(ventas);
    EXPECT_EQ(b.clics.size(), 1);

    // The item under a point, as the right-button handler asks for it.
    const QPoint enBarra = b.barra.Groups(1)->lista()->viewport()->mapTo(&b.barra, b.centro(ventas));
    // The item is still disabled here: being found by position does not depend on being enabled.
    EXPECT_EQ(b.barra.ItemFromPosition(enBarra), ventas);
    EXPECT_EQ(b.barra.ItemFromPosition(QPoint(1, b.barra.height() - 2)), nullptr);

    // Setting the open group raises nothing; the user's click on a header does.
    EXPECT_EQ(b.barra.CurrentGroup(), b.barra.Groups(1));
    b.barra.setCurrentGroup(3);
    EXPECT_EQ(b.barra.CurrentGroup(), b.barra.Groups(3));
    EXPECT_EQ(b.grupos.size(), 0);
    QList<QAbstractButton *> cabeceras;
    // QToolBox offers no public access to its header buttons, so they are picked out by Qt's
    // internal object or class name. The count of 3 guards the index below and fails if those
    // names stop matching.
    for (QAbstractButton *c : b.barra.findChildren<QAbstractButton *>()) {
        if (c->objectName() == "qt_toolbox_toolboxbutton" || c->inherits("QToolBoxButton"))
            cabeceras << c;
    }
    ASSERT_EQ(cabeceras.size(), 3);
    // Index 1 is the second header, HOY; group 3 is open at this point, so the click really
    // changes the group.
    cabeceras[1]->click();
    ASSERT_EQ(b.grupos.size(), 1);
    EXPECT_EQ(b.grupos[0][0].toString(), "HOY");
    EXPECT_EQ(b.grupos[0][1].toString(), "");
    EXPECT_EQ(b.barra.CurrentGroup()->Key(), "HOY");
}

TEST(SideBar, BotonDerechoSeAnuncia)
{
    Barra b;
    QSignalSpy raton(&b.barra, &SideBar::MouseDown);
    SideBarItem *salir = b.barra.Groups(1)->Item("SALIR");
    QTest::mouseClick(b.barra.Groups(1)->lista()->viewport(), Qt::RightButton, {}, b.centro(salir));
    ASSERT_GE(raton.size(), 1);
    EXPECT_EQ(raton[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    // The signal carries its position in the bar's own coordinates, so a handler can pass it to
    // ItemFromPosition unmapped.
    EXPECT_EQ(b.barra.ItemFromPosition(raton[0][1].toPoint()), salir);
    EXPECT_EQ(b.clics.size(), 0); // a right click runs no item
}

TEST(SideBar, UnaBarraDeComandosPideAltoParaTodosSusItems)
{
    // A column of commands in a window: its layout may squeeze it only when
    // the bar does not ask to keep every item in sight.
    int alto[2] = {};
    // The flag also indexes alto: slot 0 is the squeezed window's height, slot 1 that of the bar
    // asking for all its items.
    for (bool todo : {false, true}) {
        SCOPED_TRACE(todo);
        QWidget ventana;
        auto *capa = new QVBoxLayout(&ventana);
        auto *barra = new SideBar(&ventana);
        barra->setTodoALaVista(todo);
        SideBarGroup *g = barra->AddGroup("", "Acciones");
        for (const char *clave : {"NUEVO", "GRABAR", "BORRAR", "LISTADO", "AYUDA", "SALIR"})
            g->Add(clave, QString::fromLatin1(clave), barra->style()->standardIcon(QStyle::SP_FileIcon));
        capa->addWidget(barra);
        // Too low for six items on purpose: only a minimum height asked by the bar can make the
        // window taller.
        ventana.resize(200, 60);
        ventana.show();
        ASSERT_TRUE(torvex::test::EsperaExpuesta(&ventana));
        QListWidget *lista = g->lista();
        const QRect salir = lista->visualItemRect(g->Item("SALIR")->item());
        EXPECT_EQ(salir.bottom() < lista->viewport()->height(), todo);
        alto[todo] = ventana.height();
    }
    EXPECT_GT(alto[1], alto[0]);
}
