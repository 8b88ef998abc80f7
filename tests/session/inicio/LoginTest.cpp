/*
 * Drives the login window with key presses and menu commands, then checks the session, the
 * registry and the databases it leaves. The fixture loads a window before each test, and that load
 * is what makes RsUSUA and BaseTempPension usable in the test bodies. ToolClick picks the user,
 * Enter in the password box makes the attempt, and an accepted one is seen as the Aceptado signal.
 * The end of the program is only counted, so a test can go on after a command that would close it.
 */
#include "data/AjustesInstalacion.h"
#include "platform/core/Claves.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/ABRIRBAS.h"
#include "session/inicio/EstadoSesion.h"
#include "session/inicio/FinPrograma.h"
#include "session/usuarios/TempPension.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {

// A login window after its load, with the program's end recorded instead of done.
class Login : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the window exists, so that an end requested during its load would be counted
        // as well.
        FijaTerminador([this](int) { ++terminado; });
        ventana = new ABRIRBAS;
        ASSERT_TRUE(ventana->Carga());
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        FijaTerminador({});
        delete ventana.data();
    }
    void teclea(const QString &clave)
    {
        // The keys go through the widget itself, so its limit of 8 characters applies: " plixor "
        // with its two blanks is exactly 8 and arrives whole.
        QLineEdit *caja = ventana->txtclave();
        caja->clear();
        QTest::keyClicks(caja, clave);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    // A user of an older version with a plain password.
    void usuarioAntiguo(const QString &codigo, const QVariant &clave, const QString &nombre, const QString &empresa)
    {
        RsUSUA->AddNew();
        RsUSUA->setValue(QStringLiteral("USUCLA"), codigo);
        // A null value leaves the field untouched, which is not the same as storing an empty
        // password; NULO and VACIO below test one each.
        if (!clave.isNull())
            RsUSUA->setValue(QStringLiteral("USUPASW"), clave);
        RsUSUA->setValue(QStringLiteral("USUNOMB"), nombre);
        RsUSUA->setValue(QStringLiteral("USUPRIVI"), QStringLiteral("0"));
        RsUSUA->setValue(QStringLiteral("ACTIVEEMPRES"), empresa);
        RsUSUA->Update();
    }

    // The window deletes itself after an accepted login. The guarded pointer then turns null, and
    // the delete in TearDown does nothing instead of freeing it twice.
    QPointer<ABRIRBAS> ventana;
    int terminado = 0;
};

} // namespace

TEST_F(Login, ListaUsuariosYBarraDeProgreso)
{
    ui::CommandBarBand *usuarios = ventana->ActiveBar21()->Bands(QStringLiteral("MENUSUARIOS"));
    ASSERT_EQ(usuarios->Count(), 1);
    EXPECT_EQ(usuarios->Tool(0)->Name(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(usuarios->Tool(0)->Caption(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(usuarios->Tool(0)->Id(), 1);
    // 20 steps of 166 make 3320, so the bar is full once the load is over.
    EXPECT_EQ(ventana->AnchoProgreso(), 3320);
    EXPECT_FALSE(ventana->ActiveBar21()->Bands(QStringLiteral("BANDADOS"))->Visible());
    EXPECT_EQ(ventana->Label10()->text(), QStringLiteral("build 3400"));
    EXPECT_FALSE(ventana->txtclave()->isVisible());
    EXPECT_EQ(ventana->txtclave()->maxLength(), 8);
    EXPECT_EQ(ventana->txtclave()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ventana->txtclave()->toolTip(), QStringLiteral("Introduzca la clave de acceso y pulse INTRO"));
    EXPECT_TRUE(estado().ClaveSesion.isEmpty());
}

TEST_F(Login, CuatroFallosYElQuintoIntroTermina)
{
    ui::DialogosGuion guion;
    // Four answers for four messages; the fifth Enter must not ask for another.
    for (int i = 0; i < 4; ++i)
        guion.Responde(ui::vbOK);
    QSignalSpy aceptado(ventana.data(), &ABRIRBAS::Aceptado);

    teclea(QStringLiteral("PLIXOR")); // no user chosen yet
    ventana->ToolClick(QStringLiteral("NADIE"));
    teclea(QStringLiteral("PLIXOR"));
    ventana->ToolClick(QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(ventana->UsuarioElegido(), QStringLiteral("ADMINISTRADOR"));
    teclea(QStringLiteral("MAL"));
    teclea(QStringLiteral("PEOR"));

    // Choosing another user does not restart the count: two attempts without a known user and two
    // wrong passwords add up to four. Only the title tells the two failures apart, since the text
    // is the same for both.
    const QStringList titulos{"USUARIO DESCONOCIDO", "USUARIO DESCONOCIDO", "PASSWORD INCORRECTO", "PASSWORD INCORRECTO"};
    ASSERT_EQ(guion.Peticiones().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(guion.Peticiones()[i].titulo, titulos[i]);
        EXPECT_EQ(guion.Peticiones()[i].texto,
                  QStringLiteral("El nombre de usuario o el password no son correctos. Es su intento número: ") +
                      QString::number(i + 1));
        EXPECT_EQ(guion.Peticiones()[i].icono, ui::vbInformation);
    }
    EXPECT_TRUE(ventana->txtclave()->text().isEmpty());
    EXPECT_EQ(terminado, 0);

    // The fifth Enter ends the program whatever is typed, the right password included.
    teclea(data::ClaveInicialAdministrador());
    EXPECT_EQ(terminado, 1);
    // The attempts are counted before the password has any effect, so even the right one gives
    // neither a signal nor a fifth message.
    EXPECT_EQ(aceptado.count(), 0);
    EXPECT_EQ(guion.Peticiones().size(), 4);
    // Ending this way closes the databases, as the exit command does; the update command below
    // leaves them open.
    EXPECT_FALSE(BaseTempPension->isOpen());
}

TEST_F(Login, AccesoCorrectoDejaLaSesion)
{
    ui::DialogosGuion guion;
    QSignalSpy aceptado(ventana.data(), &ABRIRBAS::Aceptado);
    ventana->ToolClick(QStringLiteral("ADMINISTRADOR"));
    EXPECT_TRUE(ventana->txtclave()->isVisible());
    // Case and surrounding blanks do not count.
    teclea(QStringLiteral(" plixor "));
    // The checks that follow read what an accepted login stores, so they make no sense without
    // exactly one signal.
    ASSERT_EQ(aceptado.count(), 1);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    EXPECT_EQ(sesion().UsuarioActivo, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(sesion().NombreUsuarioSesion, QStringLiteral("Administrador de TORVEX"));
    EXPECT_TRUE(sesion().EmpresaActiva.isEmpty());
    // The session keeps the one-way form only.
    EXPECT_TRUE(EsClaveCifrada(estado().ClaveSesion));
    EXPECT_TRUE(ClaveCorrecta(QStringLiteral("PLIXOR"), estado().ClaveSesion));
    EXPECT_NE(estado().ClaveSesion, QStringLiteral("PLIXOR"));
    RaizRegistro = 0;
    EXPECT_EQ(LEEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("usuarioinicio")),
              QStringLiteral("ADMINISTRADOR"));
    // The window asks for a deferred deletion, which needs an event loop. None is running in the
    // test, so the pending event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
}

TEST_F(Login, UsuariosAntiguosConClavePlana)
{
    usuarioAntiguo(QStringLiteral("PEPE"), QStringLiteral("SECRETO"), QStringLiteral("  "), QStringLiteral("00003"));
    // QString("") is empty but not null, so this password is stored as an empty text.
    usuarioAntiguo(QStringLiteral("VACIO"), QString(""), QStringLiteral("Sin clave"), QString());
    usuarioAntiguo(QStringLiteral("NULO"), QVariant(), QStringLiteral("Nulo"), QString());
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK).Responde(ui::vbOK);

    ventana->ToolClick(QStringLiteral("NULO"));
    teclea(QString()); // a password that is not there never passes
    ventana->ToolClick(QStringLiteral("VACIO"));
    teclea(QStringLiteral("x"));
    ASSERT_EQ(guion.Peticiones().size(), 2);
    EXPECT_EQ(guion.Peticiones()[0].titulo, QStringLiteral("PASSWORD INCORRECTO"));

    QSignalSpy aceptado(ventana.data(), &ABRIRBAS::Aceptado);
    ventana->ToolClick(QStringLiteral("PEPE"));
    teclea(QStringLiteral("secreto "));
    ASSERT_EQ(aceptado.count(), 1);
    // The stored name is nothing but blanks, so the session gets this fixed text in its place.
    EXPECT_EQ(sesion().NombreUsuarioSesion, QStringLiteral("Control Inactivo"));
    EXPECT_EQ(sesion().EmpresaActiva, QStringLiteral("00003"));
    // The table holds the password in plain text, yet the session receives a form that
    // ClaveCorrecta can check.
    EXPECT_TRUE(ClaveCorrecta(QStringLiteral("SECRETO"), estado().ClaveSesion));
}

TEST_F(Login, EscapeOcultaLaClaveYSalirCierraTodo)
{
    ventana->ToolClick(QStringLiteral("ADMINISTRADOR"));
    // Escape only hides the box: the program goes on, and choosing the user again brings it back.
    QTest::keyClick(ventana->txtclave(), Qt::Key_Escape);
    EXPECT_FALSE(ventana->txtclave()->isVisible());
    ventana->ToolClick(QStringLiteral("ADMINISTRADOR"));
    EXPECT_TRUE(ventana->txtclave()->isVisible());
    EXPECT_EQ(terminado, 0);
    ventana->ToolClick(QStringLiteral("POPSAL"));
    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(BaseTempPension->isOpen());
}

TEST_F(Login, OrdenesDelMenuInicio)
{
    devices::LanzadorGrabador lanzador;
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    ventana->ToolClick(QStringLiteral("POPPAENL"));
    ventana->ToolClick(QStringLiteral("POPIMP"));
    // These two commands just launch something and leave the login in use.
    EXPECT_EQ(terminado, 0);
    ASSERT_EQ(lanzador.Llamadas().size(), 2);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("control.exe"));
    EXPECT_EQ(lanzador.Llamadas()[1].argumentos, QStringList{QStringLiteral("printers")});

    ventana->ToolClick(QStringLiteral("POPACTU"));
    // The end is only counted, so the window still takes the next command and the count reaches 2
    // with the importer. The recorded launches add up too, which is why the indexes run on to 3.
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(guion.Ultima().texto.endsWith("TorVex se cerrará ahora. Cuando la actualización termine, vuelva a abrir TorVex."));
    EXPECT_EQ(lanzador.Llamadas()[2].objetivo, QStringLiteral("LOFTERIN"));
    EXPECT_EQ(lanzador.Llamadas()[2].argumentos, QStringList{QStringLiteral("TORVEX")});
    EXPECT_TRUE(BaseTempPension->isOpen()); // the update leaves the databases as they are

    guion.Responde(ui::vbOK);
    ventana->ToolClick(QStringLiteral("Importar"));
    EXPECT_EQ(terminado, 2);
    ASSERT_EQ(guion.Peticiones().size(), 2);
    EXPECT_EQ(guion.Ultima().texto,
              QStringLiteral("TorVex 3 iniciará el asistente para importar los datos de la versión anterior.\r\n\r\n"
                             "TorVex se cerrará ahora. Cuando el asistente termine, vuelva a abrir TorVex para trabajar "
                             "con los datos importados."));
    EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("KESTRELON TORVEX 3.- Importación de datos"));
    // The importer beside the main program, by its bare name.
    EXPECT_EQ(lanzador.Llamadas()[3].objetivo, QStringLiteral("Update_Torvex_3"));
    EXPECT_TRUE(lanzador.Llamadas()[3].argumentos.isEmpty());
    // Unlike the update, the importer remakes the database files, so they are closed before the
    // program gives way to it.
    EXPECT_FALSE(BaseTempPension->isOpen());
}
