/*
 * Exercises a command bar inside a real main window, from the lookup of bands and tools by name to
 * clicks, state changes and combos. Ventana builds the same set of bands for each test and records
 * the ToolClick signals. A tool placed in two bands is one object with one action, so what is set
 * through Tools shows in the menu and on the toolbar alike. The tests change the tool, then look
 * at the widgets, or work the widgets and read the recorded signals.
 */
#include "QStringPrinter.h"
#include "platform/ui/CommandBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace torvex::ui;
using Tipo = CommandBarBand::Tipo;

namespace {

// A main window with the shape of the system's main bar.
struct Ventana {
    QMainWindow w;
    CommandBar *barra = new CommandBar(&w, "barrasup");
    // Members are built in the order they are declared, so the bar exists before the spy connects
    // to it, and the window before both. On the way out the spy goes first, and then the window
    // deletes the bar.
    QSignalSpy clics{barra, &CommandBar::ToolClick};

    Ventana()
    {
        auto *menu = barra->AddBand("MENU", Tipo::Menu);
        menu->Add("ARCHIVO", "&Archivo")->setSubBand("MENUARCHIVO"); // band made below
        auto *archivo = barra->AddBand("MENUARCHIVO", Tipo::Popup);
        archivo->Add("M1010", "&Empresas");
        archivo->Add("M1011", "&Almacenes");
        archivo->AddSeparator();
        archivo->Add("M1025", "&Salir");
        auto *banda = barra->AddBand("BANDA", Tipo::Toolbar);
        // Given by name alone: the toolbar takes up the tool the drop-down already made, with its
        // caption.
        banda->Add("M1010");
        banda->Add("M1011");
        banda->AddSeparator();
        auto *empresa = banda->AddCombo("EMPRESA");
        empresa->AddItem("00001 Primera");
        empresa->AddItem("00002 Segunda");
        auto *sb = barra->AddBand("sb", Tipo::Status);
        sb->Add("Mensaje", "Listo");
        w.resize(800, 300);
        w.show();
    }
    // The button the toolbar made for a tool's action, or null when it has none there. The key
    // must name an existing tool, as Tools gives null for an unknown one.
    QToolButton *boton(const QString &clave)
    {
        return qobject_cast<QToolButton *>(
            barra->Bands("BANDA")->toolBar()->widgetForAction(barra->Tools(clave)->action()));
    }
};

} // namespace

TEST(CommandBar, BandasYHerramientasPorNombre)
{
    Ventana v;
    EXPECT_EQ(v.w.menuBar(), v.barra->Bands("MENU")->widget());
    EXPECT_EQ(v.w.statusBar(), v.barra->Bands("sb")->widget());
    EXPECT_EQ(v.barra->Bands("NOHAY"), nullptr);
    EXPECT_EQ(v.barra->Tools("NOHAY"), nullptr);

    // The drop-down made after the tool that opens it is linked all the same.
    QMenu *archivo = v.barra->Bands("MENUARCHIVO")->menu();
    EXPECT_EQ(v.barra->Tools("ARCHIVO")->action()->menu(), archivo);
    EXPECT_EQ(archivo->title(), "&Archivo");
    // Three tools and the separator, which takes a place of its own at index 2.
    ASSERT_EQ(archivo->actions().size(), 4);
    EXPECT_TRUE(archivo->actions()[2]->isSeparator());
    EXPECT_EQ(archivo->actions()[0]->text(), "&Empresas");

    // One tool, two places.
    EXPECT_EQ(v.barra->Bands("BANDA")->Tool("M1010"), v.barra->Tools("M1010"));
    EXPECT_EQ(v.barra->Tools("M1010")->Caption(), "&Empresas");
    // ARCHIVO, M1010, M1011, M1025, EMPRESA and Mensaje: a tool in two bands counts once and
    // separators do not count.
    EXPECT_EQ(v.barra->ToolList().size(), 6);
}

TEST(CommandBar, HabilitarYDeshabilitarPorClave)
{
    Ventana v;
    QToolButton *b = v.boton("M1010");
    ASSERT_NE(b, nullptr);
    QAction *enMenu = v.barra->Bands("MENUARCHIVO")->menu()->actions()[0];

    v.barra->Tools("M1010")->setEnabled(false);
    EXPECT_FALSE(v.barra->Tools("M1010")->Enabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(enMenu->isEnabled());
    // Neither a click on a disabled button nor triggering a disabled action gets through, so the
    // count starts from zero for the clicks made after enabling.
    QTest::mouseClick(b, Qt::LeftButton);
    enMenu->trigger();
    EXPECT_EQ(v.clics.size(), 0);
    EXPECT_TRUE(v.boton("M1011")->isEnabled()); // only the key asked for

    v.barra->Tools("M1010")->setEnabled(true);
    EXPECT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    enMenu->trigger();
    ASSERT_EQ(v.clics.size(), 2); // one signal per click, from either place
    EXPECT_EQ(v.clics[0][0].toString(), "M1010");
    EXPECT_EQ(v.clics[1][0].toString(), "M1010");

    // Disabling every tool but one, as document mode does.
    for (CommandBarTool *t : v.barra->ToolList())
        t->setEnabled(t->Name() == "M1025");
    EXPECT_FALSE(v.boton("M1011")->isEnabled());
    EXPECT_FALSE(v.barra->Tools("EMPRESA")->combo()->isEnabled());
    EXPECT_TRUE(v.barra->Tools("M1025")->Enabled());
}

TEST(CommandBar, VisibleMarcadoYTexto)
{
    Ventana v;
    CommandBarTool *t = v.barra->Tools("M1011");
    t->setVisible(false);
    QApplication::processEvents(); // the toolbar lays out again
    EXPECT_FALSE(v.boton("M1011")->isVisible());
    // A hidden action keeps its place in the menu's list, so index 1 is still M1011.
    EXPECT_FALSE(v.barra->Bands("MENUARCHIVO")->menu()->actions()[1]->isVisible());
    t->setVisible(true);
    QApplication::processEvents();
    EXPECT_TRUE(v.boton("M1011")->isVisible());

    // Nothing marked this tool as checkable beforehand, so setChecked has to be enough for the
    // button to show it.
    t->setChecked(true);
    EXPECT_TRUE(t->Checked());
    EXPECT_TRUE(v.boton("M1011")->isChecked());

    v.barra->Tools("Mensaje")->setCaption("  Mantenimiento de Fabricantes");
    // The status bar's label carries the tool's name as its object name. The leading spaces of the
    // caption must survive.
    auto *panel = v.w.statusBar()->findChild<QLabel *>("Mensaje");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "  Mantenimiento de Fabricantes");
}

TEST(CommandBar, HerramientasAnadidasYQuitadasEnMarcha)
{
    Ventana v;
    auto *usuarios = v.barra->AddBand("MENUSUARIOS", Tipo::Popup);
    usuarios->Add("ADMINISTRADOR", "ADMINISTRADOR")->setId(1);
    usuarios->Add("PEPE", "PEPE")->setId(2);
    // The last argument is the position: 0 puts ANA ahead of the two already there, in the band
    // and in its menu.
    usuarios->Add("ANA", "ANA", CommandBarTool::Tipo::Boton, 0);
    ASSERT_EQ(usuarios->Count(), 3);
    EXPECT_EQ(usuarios->Tool(0)->Name(), "ANA");
    EXPECT_EQ(usuarios->menu()->actions()[0]->text(), "ANA");
    EXPECT_EQ(v.barra->Tools("PEPE")->Id(), 2);

    // A band added after the window was shown reports through the same signal as the first ones.
    usuarios->Tool("PEPE")->action()->trigger();
    ASSERT_EQ(v.clics.size(), 1);
    EXPECT_EQ(v.clics[0][0].toString(), "PEPE");

    EXPECT_TRUE(usuarios->Remove("PEPE"));
    EXPECT_FALSE(usuarios->Remove("PEPE"));
    // No other band held PEPE, so removing it there also makes the bar forget the name.
    EXPECT_EQ(v.barra->Tools("PEPE"), nullptr);
    EXPECT_EQ(usuarios->menu()->actions().size(), 2);

    // Out of one band, still in the other.
    EXPECT_TRUE(v.barra->Bands("BANDA")->Remove("M1010"));
    ASSERT_NE(v.barra->Tools("M1010"), nullptr);
    EXPECT_EQ(v.barra->Bands("MENUARCHIVO")->menu()->actions()[0], v.barra->Tools("M1010")->action());
    // The toolbar has no widget left for the action, though the action itself lives on in the
    // menu.
    EXPECT_EQ(v.barra->Bands("BANDA")->toolBar()->widgetForAction(v.barra->Tools("M1010")->action()), nullptr);

    usuarios->Clear();
    EXPECT_EQ(usuarios->Count(), 0);
    EXPECT_TRUE(usuarios->menu()->actions().isEmpty());
    EXPECT_EQ(v.barra->Tools("ANA"), nullptr);
}

TEST(CommandBar, HerramientaCombo)
{
    Ventana v;
    // Combos report through a signal of their own. The spy is set before the changes below so that
    // any stray signal from them would be counted.
    QSignalSpy cambios(v.barra, &CommandBar::ComboSelChange);
    CommandBarTool *empresa = v.barra->Tools("EMPRESA");
    ASSERT_NE(empresa->combo(), nullptr);
    EXPECT_EQ(empresa->ListCount(), 2);
    EXPECT_EQ(empresa->List(1), "00002 Segunda");
    empresa->setListIndex(1);
    EXPECT_EQ(empresa->ListIndex(), 1);
    EXPECT_EQ(empresa->Text(), "00002 Segunda");
    // In a list that cannot be edited, setting the text selects the item that matches it, here
    // index 0. A text with no match leaves nothing selected, index -1.
    empresa->setText("00001 Primera");
    EXPECT_EQ(empresa->ListIndex(), 0);
    empresa->setText("no está");
    EXPECT_EQ(empresa->ListIndex(), -1);
    // Only indexes 0 and 1 exist, so 9 selects nothing.
    empresa->setListIndex(9);
    EXPECT_EQ(empresa->ListIndex(), -1);
    EXPECT_EQ(cambios.size(), 0); // changes made by the program raise nothing

    // Qt sends activated only for a choice made by the user, so emitting it plays that part. It
    // does not move the current index.
    emit empresa->combo()->activated(1); // the user's choice
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios[0][0].toString(), "EMPRESA");
    EXPECT_EQ(v.clics.size(), 0);

    empresa->ClearItems();
    EXPECT_EQ(empresa->ListCount(), 0);
    // Once editable, the combo keeps a text that is in no item, even with the list empty.
    empresa->setEditable(true);
    empresa->setText("2024");
    EXPECT_EQ(empresa->Text(), "2024");
}
