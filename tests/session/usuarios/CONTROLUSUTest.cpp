// The users window driven as an administrator would use it.
#include "support/Espera.h"
#include "session/usuarios/CONTROLUSU.h"
#include "session/usuarios/TempPension.h"

#include "support/TestEnv.h"
#include "platform/core/Claves.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/SideBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace torvex::session::test {

using ui::CommandBarBand;

namespace {

// Drives the users window with simulated keys, clicks and side-bar items over a real users file,
// then checks the outcome both in the widgets and through the database functions. The fixture
// builds a main bar of two menus, from which the window makes its rights tree, and opens the
// database before the window that lists its users. Helpers reach the widgets by object name, so
// those names are part of what is tested. Messages land in a DialogosGuion, which lets a test
// count them. The tests expect a file that holds just the administrator when the window opens.
class VentanaUsuarios : public ::testing::Test
{
protected:
    // The pop-up bands are added before the menu items that point at them by name, and the whole
    // bar before the window that receives it. The wait at the end matters because focus checks
    // work only while the window is active.
    void SetUp() override
    {
        CreaBDTempPension();
        AbreBDTempPension();
        principal_ = std::make_unique<QWidget>();
        barra_ = new ui::CommandBar(principal_.get(), QStringLiteral("barrasup"));
        CommandBarBand *archivo = barra_->AddBand("BARCH", CommandBarBand::Tipo::Popup);
        archivo->Add("M1010", "&Empresas");
        archivo->Add("M9011", "&Usuarios");
        archivo->AddSeparator();
        archivo->Add("M1025", "&Salir");
        CommandBarBand *ventas = barra_->AddBand("BVENT", CommandBarBand::Tipo::Popup);
        ventas->Add("M2001", "&Facturas");
        ventas->Add("M2002", "&Albaranes");
        CommandBarBand *menu = barra_->AddBand("MENU", CommandBarBand::Tipo::Menu);
        menu->Add("ARCHIVO", "&Archivo")->setSubBand("BARCH");
        menu->Add("VENTAS", "&Ventas")->setSubBand("BVENT");

        w_ = std::make_unique<CONTROLUSU>(barra_);
        w_->show();
        w_->activateWindow();
        ASSERT_TRUE(torvex::test::EsperaActiva(w_.get()));
    }
    // The window goes first because it was given a plain pointer to the bar, then the bar's
    // parent, and the database last, after everything that may read it.
    void TearDown() override
    {
        w_.reset();
        principal_.reset();
        CierraBDTempPension();
    }

    // A wrong name is recorded as a failure and null is returned, since the fatal ASSERT macros
    // need a function returning void. Callers use the pointer without testing it, so the name and
    // the widget type must both match.
    template <typename T>
    T *control(const char *nombre)
    {
        T *c = w_->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    // Keys are sent straight to the box and do not move the focus, so filling Text1 this way does
    // not by itself enter the password box.
    void escribe(const char *caja, const QString &texto)
    {
        QLineEdit *e = control<QLineEdit>(caja);
        e->clear();
        // QTest types ASCII only; the rest goes in as typed text would.
        bool ascii = true;
        // One character from 128 up sends the whole text by insert: the í of "María Gil" is 237,
        // so no part of that name is typed key by key.
        for (QChar ch : texto)
            ascii = ascii && ch.unicode() < 128;
        if (ascii)
            QTest::keyClicks(e, texto);
        else
            e->insert(texto);
    }

    // Types a code and enters the password box, which reads the user.
    void leeUsuario(const QString &codigo)
    {
        // Starting in Text1 makes the arrival in Text2 a real change of focus, even when an
        // earlier step had left it there.
        control<QLineEdit>("Text1")->setFocus();
        escribe("Text1", codigo);
        QTest::keyClick(control<QLineEdit>("Text1"), Qt::Key_Return);
        ESPERA_QUE(control<QLineEdit>("Text2")->hasFocus());
    }

    // Finds the node by the key kept in its user data, not by its caption, which may repeat. A key
    // that is not in the tree fails the test without stopping it.
    void pulsaNodo(const QString &clave)
    {
        QTreeWidget *t = control<QTreeWidget>("TreeView1");
        // Without the recursive flag only top-level nodes would be searched and the commands under
        // a menu would be missed.
        const auto items = t->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *i : items) {
            if (i->data(0, Qt::UserRole).toString() == clave) {
                // Scrolling comes first because a node out of view has no rectangle inside the
                // viewport, and the click would miss it.
                t->scrollToItem(i);
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(i).center());
                return;
            }
        }
        ADD_FAILURE() << "sin nodo " << clave.toStdString();
    }

    // The exact match must find one row, which also shows that the list holds no duplicate of the
    // code. A failed ASSERT leaves this helper only; the calling test goes on.
    void pulsaUsuario(const QString &codigo)
    {
        QListWidget *l = control<QListWidget>("ListView1");
        const auto items = l->findItems(codigo, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }

    void lateral(const char *clave)
    {
        ui::SideBar *b = control<ui::SideBar>("SSListBar1");
        b->ClickItem(b->FindItem(QString::fromLatin1(clave)));
    }

    QStringList lista()
    {
        QStringList r;
        QListWidget *l = control<QListWidget>("ListView1");
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    // Commands only, without the two groups and the separator. The order is that of the bar, and
    // it counts, because the permitted commands are compared as lists.
    QStringList teclasBarra() const { return {"M1010", "M9011", "M1025", "M2001", "M2002"}; }

    ui::DialogosGuion dialogos_;
    std::unique_ptr<QWidget> principal_;
    // Not owned here: it is created with principal_ as its parent and goes with it.
    ui::CommandBar *barra_ = nullptr;
    std::unique_ptr<CONTROLUSU> w_;
};

} // namespace

// Follows one user through creation with a denied command, reading back, and a second save that
// grants the command again.
TEST_F(VentanaUsuarios, CrearUsuarioQuitarleYDevolverleUnaOrden)
{
    EXPECT_EQ(lista(), QStringList{"ADMINISTRADOR"});
    EXPECT_EQ(control<QLineEdit>("Text2")->echoMode(), QLineEdit::Password);

    // The code is not stored yet, so the tree comes from the bar alone: two groups, three commands
    // under Archivo and two under Ventas make seven nodes.
    leeUsuario(QStringLiteral("maria"));
    // A new code: every command of a menu allowed.
    EXPECT_EQ(w_->Arbol().Nodos().size(), 7u);
    // The fields are filled after the read, because entering Text2 loads them again from the
    // stored user.
    escribe("Text2", QStringLiteral("abc"));
    escribe("Text3", QStringLiteral("abc"));
    escribe("Text4", QStringLiteral("María Gil"));
    // One click turns the allowed mark into denied. Saving then writes a row for each of the five
    // commands, denied or not, and none for the two groups.
    pulsaNodo(QStringLiteral("M9011"));
    pulsaNodo(QStringLiteral("ARCHIVO")); // a group: nothing
    lateral("GRABAR");

    // A successful save is silent, refreshes the list and leaves the window empty for the next
    // code.
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());
    EXPECT_EQ(lista(), (QStringList{"ADMINISTRADOR", "MARIA"}));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QString());
    EXPECT_TRUE(w_->Arbol().Nodos().empty());
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("MARIA"), QStringLiteral("ABC")));
    // The rights the main bar reads at the next login.
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("MARIA"), teclasBarra()),
              (QStringList{"M1010", "M1025", "M2001", "M2002"}));
    EXPECT_EQ(DerechosDeUsuario(QStringLiteral("MARIA")).filas.size(), 5u);

    // Reading her back: stored fields, empty password boxes, the denied mark.
    pulsaUsuario(QStringLiteral("MARIA"));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(control<QLineEdit>("Text4")->text(), QStringLiteral("María Gil"));
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), QString());
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    const auto &nodos = w_->Arbol().Nodos();
    EXPECT_EQ(nodos[size_t(w_->Arbol().Busca("M9011"))].marca, ArbolDerechos::Denegado);
    EXPECT_TRUE(control<QWidget>("SSPanel2")->isVisible());
    // Lets pending events run before the picture is taken. The picture is kept for viewing and is
    // not compared with anything.
    QTest::qWait(50);
    w_->grab().save(torvex::test::artifactDir() + QStringLiteral("/CONTROLUSU.png"));

    // Edited name is replaced by the stored one when the password box is entered again.
    escribe("Text4", QStringLiteral("Otro"));
    // Focus leaves for Text3 first, since setting it on a box that already has it raises no event
    // and the user would not be read again.
    control<QLineEdit>("Text3")->setFocus();
    control<QLineEdit>("Text2")->setFocus();
    EXPECT_EQ(control<QLineEdit>("Text4")->text(), QStringLiteral("María Gil"));

    // The stored mark was denied, so this click allows the command, and after the save the full
    // list of commands comes back.
    pulsaNodo(QStringLiteral("M9011"));
    lateral("GRABAR"); // no password typed: the stored one stays
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());
    EXPECT_TRUE(CompruebaClaveUsuario(QStringLiteral("MARIA"), QStringLiteral("abc")));
    EXPECT_EQ(FuncionesPermitidas(QStringLiteral("MARIA"), teclasBarra()), teclasBarra());
}

// Each case is built to trip one check: differing passwords, then an empty code with matching
// passwords, then matching but empty passwords for a code that is not stored. A stored user may
// leave them empty and keep the old one.
TEST_F(VentanaUsuarios, GrabarRechazaLoQueNoCuadraSinEscribirNada)
{
    struct Caso {
        const char *codigo, *clave, *confirmacion;
        const char *mensaje;
        const char *foco;
    };
    const Caso casos[] = {
        {"PACO", "uno", "dos", "La contraseña y su verificación no coinciden. Por favor, escríbala correctemente",
         "Text2"},
        {"", "uno", "uno", "El nombre de usuario no puede tener longitud 0", "Text1"},
        {"PACO", "", "", "El password del usuario no puede tener longitud 0", "Text2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Forgets the messages of the previous case, so that the count of one below belongs to
        // this case.
        dialogos_.Limpia();
        lateral("NUEVO");
        escribe("Text1", QString::fromUtf8(c.codigo));
        escribe("Text2", QString::fromUtf8(c.clave));
        escribe("Text3", QString::fromUtf8(c.confirmacion));
        lateral("GRABAR");
        ASSERT_EQ(dialogos_.Peticiones().size(), 1);
        EXPECT_EQ(dialogos_.Ultima().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(dialogos_.Ultima().icono, ui::vbExclamation);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.foco));
        EXPECT_FALSE(ExisteUsuario(QStringLiteral("PACO")));
        EXPECT_EQ(lista(), QStringList{"ADMINISTRADOR"});
    }
}

TEST_F(VentanaUsuarios, BorrarQuitaUsuarioYDerechosPeroNuncaAlAdministrador)
{
    ASSERT_TRUE(GuardaUsuario("LOLA", "x", "Lola", false));
    ASSERT_TRUE(EscribeDerecho("LOLA", "M2001", "1"));
    ASSERT_TRUE(EscribeDerecho("FANTASMA", "M2001", "1")); // rights without a user row
    // LOLA was written behind the window's back after it had filled its list, so it must be filled
    // again before she can be clicked.
    w_->muestrausuarios();

    lateral("BORRAR"); // empty code: nothing at all
    EXPECT_TRUE(dialogos_.Peticiones().isEmpty());

    // Blanks and lower case do not get round the refusal: the code is trimmed and upper-cased
    // before it is compared, as the message shows.
    escribe("Text1", QStringLiteral(" administrador "));
    lateral("BORRAR");
    ASSERT_EQ(dialogos_.Peticiones().size(), 1);
    EXPECT_EQ(dialogos_.Ultima().texto,
              QStringLiteral("EL usuario ADMINISTRADOR no puede ser eliminado del control de usuarios."));
    EXPECT_EQ(dialogos_.Ultima().titulo, QStringLiteral("ACCION NO PERMITIDA"));
    EXPECT_EQ(dialogos_.Ultima().icono, ui::vbCritical);
    EXPECT_TRUE(ExisteUsuario(UsuarioAdministrador));

    pulsaUsuario(QStringLiteral("LOLA"));
    lateral("BORRAR");
    EXPECT_FALSE(ExisteUsuario(QStringLiteral("LOLA")));
    EXPECT_TRUE(DerechosDeUsuario(QStringLiteral("LOLA")).filas.empty());
    EXPECT_EQ(lista(), QStringList{"ADMINISTRADOR"});

    // Deleting works by code and does not need a user row, so rights left without an owner can
    // still be removed.
    escribe("Text1", QStringLiteral("fantasma"));
    lateral("BORRAR");
    EXPECT_TRUE(DerechosDeUsuario(QStringLiteral("FANTASMA")).filas.empty());
}

TEST_F(VentanaUsuarios, UnAdministradorVeControlTotalYNoGuardaDerechos)
{
    leeUsuario(QStringLiteral("administrador"));
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(control<QWidget>("SSPanel2")->isVisible());
    ASSERT_EQ(control<QTreeWidget>("TreeView1")->topLevelItemCount(), 1);
    EXPECT_EQ(control<QTreeWidget>("TreeView1")->topLevelItem(0)->text(0), QStringLiteral("Posee control total"));

    // A new code saved with the box ticked: "1" and no rights rows.
    lateral("NUEVO");
    leeUsuario(QStringLiteral("jefa"));
    // Kept to show that ticking the box leaves the tree as it was.
    const size_t nodos = w_->Arbol().Nodos().size();
    control<QCheckBox>("Check1")->setChecked(true);
    // The tree follows the box only when the user is read again.
    EXPECT_EQ(w_->Arbol().Nodos().size(), nodos);
    escribe("Text2", QStringLiteral("k"));
    escribe("Text3", QStringLiteral("k"));
    // The box decides what is stored, not the tree: the command nodes are still there, yet no
    // rights rows are written.
    lateral("GRABAR");
    EXPECT_TRUE(EsAdministrador(QStringLiteral("JEFA")));
    EXPECT_TRUE(DerechosDeUsuario(QStringLiteral("JEFA")).filas.empty());
}

} // namespace torvex::session::test

namespace torvex::session::test {

TEST_F(VentanaUsuarios, AyudaAbreSuPaginaYSalirCierra)
{
    // It is handed to nobody and works by existing, so it must be alive before the help item is
    // clicked to record the launch.
    devices::LanzadorGrabador lanzador;
    lateral("AYUDA");
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].tipo, devices::LanzadorGrabador::Tipo::Ayuda);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("html\\torv9twz.htm"));
    // This window lists nothing.
    EXPECT_EQ(control<ui::SideBar>("SSListBar1")->FindItem("LISTADO"), nullptr);
    // The fixture still owns the window after it closes, so its visibility can be asked.
    lateral("SALIR");
    EXPECT_FALSE(w_->isVisible());
}

} // namespace torvex::session::test
