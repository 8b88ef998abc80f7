// The options window and the option keys it stores.
#include "session/opciones/OPCIONES.h"
#include "session/opciones/OpcionesPrograma.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvex::opciones::test {

namespace {

// The thirteen values that are stored as "Si" or "No". The remote option is not among them, since
// it is stored as "1" or "0".
const char *const kAparienciaSiNo[] = {"Consejos",    "Acceso",      "Seguridad",    "Nemu",
                                       "Avisar",      "Sudocumento", "ModiCliente",  "ModiProveed",
                                       "ModiArticul", "BorraCliente", "BorraProveed", "BorraArticul",
                                       "ActuAutomatica"};

// Starts each test as ADMINISTRADOR, the one user for whom the lock boxes are enabled; a test that
// needs another user sets it before opening the window.
class VentanaOpciones : public ::testing::Test
{
protected:
    void SetUp() override { sesion().UsuarioActivo = QStringLiteral("ADMINISTRADOR"); }

    // Creates the key before writing, because a value written under a key that does not exist is
    // lost. RaizRegistro is a global that other code may have changed, so it is set back first.
    static void escribe(const QString &clave, const char *valor, const char *texto)
    {
        RaizRegistro = 0;
        CreaClaveRegistro(clave, Hive::CurrentUser);
        ESCRIBEREGISTRO(clave, QString::fromLatin1(valor), QString::fromUtf8(texto), 1);
    }

    // An empty file is enough, because the list of backgrounds is built from the names in the
    // program folder.
    static void fondo(const char *nombre)
    {
        QFile f(QDir(CarpetaPrograma()).filePath(QString::fromUtf8(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // The caller owns the window, which is shown at once because tests click on it and check
    // whether it is visible.
    std::unique_ptr<OPCIONES> abre()
    {
        auto w = std::make_unique<OPCIONES>();
        w->show();
        return w;
    }

    static QListWidget *lista(OPCIONES &w) { return w.findChild<QListWidget *>(QStringLiteral("List1")); }
    static QString elegido(OPCIONES &w) { return lista(w)->currentItem()->text(); }
};

} // namespace

TEST_F(VentanaOpciones, SinNadaGuardadoTodoSaleSinMarcarYAlCerrarSeGuardaNo)
{
    auto w = abre();
    for (const auto &o : OpcionesPrograma()) {
        // Not every option need have a check box; Casilla gives null for those without one.
        if (QCheckBox *c = w->Casilla(o.control)) {
            EXPECT_FALSE(c->isChecked()) << o.control.toStdString();
        }
    }
    // There are no background files in the program folder yet, so the fixed entry is the only one
    // and also the chosen one.
    EXPECT_EQ(lista(*w)->count(), 1);
    EXPECT_EQ(elegido(*w), QStringLiteral("(Ninguno)"));

    session::estado().SesionRemota.clear();
    // Set to the opposite of what the unticked box gives, so the 0 checked after closing can only
    // come from the closing itself.
    session::estado().AvisoDatosNoGuardados = 1;
    QLabel *salida = w->findChild<QLabel *>(QStringLiteral("Picture8"));
    ASSERT_NE(salida, nullptr);
    EXPECT_EQ(salida->toolTip(), QStringLiteral("Haga click aquí para salir"));
    // The exit is a label and not a button; clicking it both stores the options and closes the
    // window.
    QTest::mouseClick(salida, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());

    for (const char *v : kAparienciaSiNo)
        EXPECT_EQ(LeeOpcion(QString::fromLatin1(v)), QStringLiteral("No")) << v;
    // From now on the master-data windows open without "Grabar" and "Borrar".
    EXPECT_FALSE(BloqueoPermite(QStringLiteral("ModiCliente")));
    EXPECT_FALSE(BloqueoPermite(QStringLiteral("BorraArticul")));
    EXPECT_EQ(LeeOpcion(QStringLiteral("remoto")), QStringLiteral("0"));
    // The extension is added to whatever entry is chosen, even to the one that stands for no
    // background.
    EXPECT_EQ(LeeOpcion(QStringLiteral("Tapiz")), QStringLiteral("(Ninguno).fdo"));
    // The sound key is not created here: its values are lost; the window's
    // own exit option is never stored.
    EXPECT_EQ(LeeOpcion(QStringLiteral("Oirsonido")), QString());
    EXPECT_EQ(LeeOpcion(QStringLiteral("Salida")), QString());
    EXPECT_EQ(session::estado().SesionRemota, QStringLiteral("0"));
    EXPECT_EQ(session::estado().AvisoDatosNoGuardados, 0);
    EXPECT_EQ(session::estado().SuDocumentoEnListas, 0);
}

TEST_F(VentanaOpciones, LosValoresGuardadosMarcanSoloConSuTextoExacto)
{
    escribe(ClaveApariencia, "Consejos", "Si");
    escribe(ClaveApariencia, "Nemu", "si"); // case counts
    escribe(ClaveApariencia, "Seguridad", "Si");
    escribe(ClaveApariencia, "Avisar", "Si");
    escribe(ClaveApariencia, "ModiCliente", "Si");
    escribe(ClaveDialogo, "remoto", "Si"); // only "1" ticks it
    escribe(ClaveSonido, "Oirsonido", "Si");
    escribe(ClaveVentana, "Salida", "No");
    // The user is changed before the window is opened, since the opening decides which boxes are
    // enabled.
    sesion().UsuarioActivo = QStringLiteral("PEPE");

    auto w = abre();
    const struct {
        const char *control;
        bool marcada;
    } casos[] = {{"Check7", true},  {"Check2", false}, {"Check9", true}, {"Check3", true}, {"Check12", true},
                 {"Check8", false}, {"Check4", true},  {"Check1", true}, {"Check5", false}};
    for (const auto &c : casos)
        EXPECT_EQ(w->Casilla(QString::fromLatin1(c.control))->isChecked(), c.marcada) << c.control;
    // Once on, the users control cannot be switched off here.
    EXPECT_FALSE(w->Casilla("Check9")->isEnabled());
    // Only ADMINISTRADOR may change the locks; the others still store them.
    for (int i = 12; i <= 17; ++i)
        EXPECT_FALSE(w->Casilla(QStringLiteral("Check%1").arg(i))->isEnabled()) << i;

    // Of the three boxes changed here, Check3 goes to "Avisar", Check11 to "Sudocumento" and
    // Check8 to "remoto", as the values read back below show.
    w->Casilla("Check3")->setChecked(false);
    w->Casilla("Check11")->setChecked(true);
    w->Casilla("Check8")->setChecked(true);
    w->Guarda();
    EXPECT_EQ(LeeOpcion("Seguridad"), QStringLiteral("Si"));
    // The lock box was disabled for this user, but its tick is written back, so saving as another
    // user does not lift or set a lock.
    EXPECT_EQ(LeeOpcion("ModiCliente"), QStringLiteral("Si"));
    // The stored "si" did not tick its box, so saving turns it into a plain "No".
    EXPECT_EQ(LeeOpcion("Nemu"), QStringLiteral("No"));
    EXPECT_EQ(LeeOpcion("Avisar"), QStringLiteral("No"));
    EXPECT_EQ(LeeOpcion("Sudocumento"), QStringLiteral("Si"));
    EXPECT_EQ(LeeOpcion("remoto"), QStringLiteral("1"));
    EXPECT_EQ(LeeOpcion("Oirsonido"), QStringLiteral("Si")); // its key exists now
    EXPECT_EQ(LeeOpcion("Salida"), QStringLiteral("No"));
    // Saving also updates the running session, so the new options count without starting the
    // program again.
    EXPECT_EQ(session::estado().SesionRemota, QStringLiteral("1"));
    EXPECT_EQ(session::estado().AvisoDatosNoGuardados, 0);
    EXPECT_EQ(session::estado().SuDocumentoEnListas, 1);

    sesion().UsuarioActivo = QStringLiteral("ADMINISTRADOR");
    // A second window reads the registry afresh: the remote option comes back ticked from "1", and
    // the locks can be changed because the user is now ADMINISTRADOR.
    auto otra = abre();
    EXPECT_TRUE(otra->Casilla("Check12")->isEnabled());
    EXPECT_TRUE(otra->Casilla("Check8")->isChecked());
}

TEST_F(VentanaOpciones, F1EnLasPestanasAbreLaAyudaYEscNoCierra)
{
    // Has to exist before F1 is pressed, so that the launch of the help page is recorded for the
    // checks below.
    devices::LanzadorGrabador lanzador;
    auto w = abre();
    QTabWidget *tab = w->findChild<QTabWidget *>("SSTab1");
    QTest::keyClick(tab, Qt::Key_F1);
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("html\\configuracion.htm"));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(LeeOpcion("Consejos"), QString()); // nothing stored without the exit
}

TEST_F(VentanaOpciones, LosBloqueosSoloQuitanConUnTextoQueEmpiezaPorNo)
{
    // The case with nothing stored has to come first: the loop never deletes the value, so once a
    // text is written the later cases can only replace it. "Nones" blocks because it begins with
    // "No", while "no" does not, as case counts.
    const struct {
        const char *texto; // nullptr: nothing stored
        bool permite;
    } casos[] = {{nullptr, true}, {"", true}, {"Si", true}, {"No", false}, {"Nones", false}, {"no", true}};
    for (const auto &c : casos) {
        RaizRegistro = 0;
        CreaClaveRegistro(ClaveApariencia, Hive::CurrentUser);
        if (c.texto)
            escribe(ClaveApariencia, "BorraArticul", c.texto);
        EXPECT_EQ(BloqueoPermite(QStringLiteral("BorraArticul")), c.permite) << (c.texto ? c.texto : "(nada)");
    }
}

TEST_F(VentanaOpciones, ElTapizSeEligePorSusCincoPrimerasLetras)
{
    fondo("Bosque.fdo");
    fondo("Playa azul.fdo");
    fondo("Playa roja.fdo");
    fondo("nota.txt");
    // The fixed entry comes first, then the .fdo names in order without their extension; nota.txt
    // is left out.
    EXPECT_EQ(ListaFondos(), (QStringList{"(Ninguno)", "Bosque", "Playa azul", "Playa roja"}));

    // Nothing stored: the last one, and that is what closing stores.
    {
        // The windows are opened one after another in separate blocks, because each reads the
        // choice that the previous one stored.
        auto w = abre();
        EXPECT_EQ(elegido(*w), QStringLiteral("Playa roja"));
        w->Guarda();
        EXPECT_EQ(LeeOpcion("Tapiz"), QStringLiteral("Playa roja.fdo"));
    }
    // Two names alike in their first five letters: the first of them.
    {
        auto w = abre();
        // The stored name is "Playa roja.fdo", but only "Playa" is compared, and "Playa azul"
        // comes earlier in the list.
        EXPECT_EQ(elegido(*w), QStringLiteral("Playa azul"));
        QSignalSpy fondos(w.get(), &OPCIONES::CambiaFondo);
        QListWidget *l = lista(*w);
        // The list is on the third page, which must be the current one before the position of an
        // item is asked for and clicked.
        w->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
        const QPoint punto = l->visualItemRect(l->item(1)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, punto);
        // The single click before the double one must not ask for a background, so just one signal
        // is expected.
        ASSERT_EQ(fondos.count(), 1);
        EXPECT_EQ(fondos.at(0).at(0).toString(), QDir(CarpetaPrograma()).filePath("Bosque.fdo"));
        w->PruebaFondo(0); // "(Ninguno)": no file, no background
        EXPECT_EQ(fondos.at(1).at(0).toString(), QString());
        // The double click alone stores nothing.
        EXPECT_EQ(LeeOpcion("Tapiz"), QStringLiteral("Playa roja.fdo"));
        // Selecting a row alone changes nothing in the registry; Guarda is what stores it.
        l->setCurrentRow(0);
        w->Guarda();
        EXPECT_EQ(LeeOpcion("Tapiz"), QStringLiteral("(Ninguno).fdo"));
    }
    {
        auto w = abre();
        // The stored "(Ninguno).fdo" is found again by the same rule, through its first five
        // characters "(Ning".
        EXPECT_EQ(elegido(*w), QStringLiteral("(Ninguno)"));
        w->Casilla("Check7")->setChecked(true);
        w->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(0);
        w->Casilla("Check9")->setChecked(true);
        // Lets pending layout and paint events run before the picture is taken. The pictures are
        // kept for looking at; the test does not compare them.
        QTest::qWait(20);
        w->grab().save(torvex::test::artifactDir() + QStringLiteral("/OPCIONES.png"));
        w->findChild<QTabWidget *>("SSTab1")->setCurrentIndex(2);
        QTest::qWait(20);
        w->grab().save(torvex::test::artifactDir() + QStringLiteral("/OPCIONES-Apariencia.png"));
    }
}

} // namespace torvex::opciones::test
