/*
 * Checks what the main window's menu keys and side bar items do when they start other programs or
 * switch options kept in the registry. Keys go through pulsa or the dispatcher's Ejecuta; lanzador
 * records each start with its target, arguments and folder, and can be told to report a failure.
 * Questions are answered from guion, whose replies must be queued beforehand. RaizRegistro is a
 * global that selects the hive for the registry helpers, so a test sets it before writing and lee
 * sets it before reading.
 */
#include "Banco.h"

#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "data/AjustesInstalacion.h"
#include "platform/registry/BilleteLanzamiento.h"
#include "platform/registry/Registro.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryValue.h"
#include "session/inicio/EstadoSesion.h"

#include <QFile>

using namespace torvex;
using namespace torvex::session;
using namespace torvex::session::prueba;

namespace {

const QString apariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");
const QString dialogo = QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo");

// Selects the current user's hive and leaves it selected, so a later ESCRIBEREGISTRO that needs
// the machine hive must set RaizRegistro to 1 again.
QString lee(const QString &clave, const QString &valor)
{
    RaizRegistro = 0;
    return LEEREGISTRO(clave, valor);
}

// Writes an installation setting into the machine's store.
void FijaAjusteInstalacion(const QString &nombre, const QString &valor)
{
    RegistryKey k = RegistryKey::create(Hive::LocalMachine, data::ClaveAjustesInstalacion);
    ASSERT_EQ(k.setValue(nombre, RegistryValue::fromText(valor)), RegOk);
}

// Fixes the session to company 00001, year 2024 and user ANA, from which the expected arguments
// are built. The operation that ends the program is replaced by a counter, so a test can check
// that an end was asked for and still go on.
class Programas : public Banco {
protected:
    void SetUp() override
    {
        Banco::SetUp();
        despacho->FijaOperacion("FinPrograma", [this](const QString &) { ++fines; });
        sesion().EmpresaActiva = "00001";
        sesion().EjercicioActivo = "2024";
        sesion().UsuarioActivo = "ANA";
    }
    // Expects one recorded start and hands back a reference into the recorder's list. A test that
    // starts several programs clears lanzador between them, or the count is no longer 1 and the
    // first start is the one returned.
    const devices::LanzadorGrabador::Llamada &unica()
    {
        EXPECT_EQ(lanzador.Llamadas().size(), 1);
        return lanzador.Llamadas().first();
    }
    int fines = 0;
};

// Creates the option keys before each test, since a value written under a key that does not exist
// is lost. Removing the wallpaper is replaced by a counter.
class Propiedades : public Banco {
protected:
    void SetUp() override
    {
        Banco::SetUp();
        CREACLAVES(); // Apariencia and Dialogo, not Sonido
        despacho->FijaOperacion("QuitaTapiz", [this](const QString &) { ++tapicesQuitados; });
    }
    int tapicesQuitados = 0;
};

} // namespace

TEST_F(Programas, LaSesionLlegaComoArgumentosSeparados)
{
    // The same session travels in two shapes. M2010 passes company, year and user as three
    // arguments; M2020 passes one argument with the fields joined by colons, in the order switch,
    // user, company, year.
    struct Caso {
        const char *clave;
        QString objetivo;
        QStringList argumentos;
        const char *billete; // the program whose launch ticket for ANA in 00001 it leaves
    } casos[] = {
        // the built executables by their names, found beside this one
        {"M2010", "Produccion", {"00001", "2024", "ANA"}, "Produccion"},
        {"M2020", "Rezize", {"/RZ7K4Q:ANA:00001:2024"}, "Rezize"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        lanzador.Limpia();
        // The result is registered under the exact target, so it applies to a start of that name.
        lanzador.FijaResultado(c.objetivo, devices::ResultadoLanzamiento::Hecho());
        pulsa(QString::fromLatin1(c.clave));
        const auto &l = unica();
        EXPECT_EQ(l.objetivo, c.objetivo);
        EXPECT_EQ(l.argumentos, c.argumentos);
        EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
        // Consuming a ticket uses it up: the first call finds it valid and the second finds none.
        // Had the start left two, the second call would be valid too.
        EXPECT_EQ(ConsumeBillete(c.billete, "ANA", "00001"), EstadoBillete::Valido);
        EXPECT_EQ(ConsumeBillete(c.billete, "ANA", "00001"), EstadoBillete::Falta) << "one start, one ticket";
    }
    EXPECT_EQ(ArranqueProgramas::InterruptorContactos.size(), 9);
    EXPECT_EQ(fines, 0);
}

TEST_F(Programas, ElInterruptorDeRezizeEsUnAjusteDeLaInstalacion)
{
    // A setting is accepted when it is a slash followed by six letters or digits, seven characters
    // in all; otherwise the built-in switch is used. With "/AB1:CD" the argument would read
    // /AB1:CD:ANA:00001:2024, five fields where four are expected. The case without a setting has
    // to stay first, because nothing removes a setting once a later case has written it.
    struct Caso {
        const char *ajuste; // nullptr: none set
        const char *cabeza;
    } casos[] = {
        {nullptr, "/RZ7K4Q"},
        {"/AB12CD", "/AB12CD"},
        {"/AB1:CD", "/RZ7K4Q"},  // a colon would move the fields
        {"/AB12C", "/RZ7K4Q"},   // six characters
        {"XAB12CD", "/RZ7K4Q"},  // no slash
        {"/AB 2CD", "/RZ7K4Q"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ajuste ? c.ajuste : "(none)");
        if (c.ajuste)
            FijaAjusteInstalacion("InterruptorRezize", c.ajuste);
        lanzador.Limpia();
        pulsa("M2020");
        EXPECT_EQ(unica().argumentos, QStringList{QString::fromLatin1(c.cabeza) + ":ANA:00001:2024"});
    }
}

TEST_F(Programas, ServicioTecnicoArrancaPorNombreConSuBillete)
{
    pulsa("M6010");
    EXPECT_EQ(unica().objetivo, "KOVEL");
    // Company and user are passed here, without the year.
    EXPECT_EQ(unica().argumentos, QStringList({"00001", "ANA"}));
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
    EXPECT_EQ(ConsumeBillete("KOVEL", "ANA", "00001"), EstadoBillete::Valido);
    EXPECT_EQ(ConsumeBillete("KOVEL", "ANA", "00001"), EstadoBillete::Falta);
}

TEST_F(Programas, SinEmpresaElCampoVaVacioYUnaEntradaNoSeParte)
{
    // An empty company still takes its place: an empty first argument for M2010, two colons in a
    // row for M2020. Otherwise the fields after it would shift. Blanks and the semicolon in the
    // user name stay inside one argument because the arguments travel as a list.
    sesion().EmpresaActiva.clear();
    sesion().UsuarioActivo = "ANA MARIA; rm -rf";
    pulsa("M2010");
    pulsa("M2020");
    ASSERT_EQ(lanzador.Llamadas().size(), 2);
    EXPECT_EQ(lanzador.Llamadas()[0].argumentos, QStringList({"", "2024", "ANA MARIA; rm -rf"}));
    EXPECT_EQ(lanzador.Llamadas()[1].argumentos, QStringList{"/RZ7K4Q:ANA MARIA; rm -rf::2024"});
}

TEST_F(Programas, ContactosSoloCuandoElFicheroExiste)
{
    // Without the file the key does nothing, not even a message. An empty file is enough for the
    // second press, so the check is on existence and not on contents.
    pulsa("M3010");
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    QFile f(CarpetaPrograma() + "/ambrilo.exe");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    pulsa("M3010");
    EXPECT_EQ(unica().argumentos, QStringList{ArranqueProgramas::InterruptorContactos});
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
}

TEST_F(Programas, ActualizacionPreguntaYTerminaAunqueNoArranque)
{
    // No leaves everything as it was: nothing is started, the end is not asked for and the pointer
    // is back to normal.
    guion.Responde(ui::vbNo);
    pulsa("M100115");
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());
    EXPECT_EQ(fines, 0);
    const auto &p = guion.Ultima();
    EXPECT_EQ(p.titulo, QStringLiteral("KESTRELON TorVex.- Live Update"));
    EXPECT_EQ(p.flags, 292);
    EXPECT_EQ(p.texto.count(QChar(13)), 2);
    EXPECT_TRUE(p.texto.startsWith("Para efecturar la actualización automática"));
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));

    lanzador.FijaResultado("LOFTERIN",
                           devices::ResultadoLanzamiento::Falla(devices::ResultadoLanzamiento::Estado::NoEncontrado, ""));
    // Yes answers the question and OK the closing notice. The start is set to fail, and the end is
    // still asked for once.
    guion.Responde(ui::vbYes).Responde(ui::vbOK);
    pulsa("M100115");
    EXPECT_EQ(unica().argumentos, QStringList{"TORVEX"});
    EXPECT_EQ(fines, 1);
    // Before it ends, TorVex says so and what comes next.
    EXPECT_EQ(guion.Ultima().titulo, "TORVEX");
    EXPECT_EQ(guion.Ultima().flags, ui::vbOKOnly | ui::vbInformation);
    EXPECT_EQ(guion.Ultima().texto,
              "La actualización en línea sustituye los ficheros de TorVex, que no pueden estar en uso mientras tanto."
              "\r\n\r\nTorVex se cerrará ahora. Cuando la actualización termine, vuelva a abrir TorVex.");
}

TEST_F(Programas, RespaldoVaciaElDialogoArrancaPorNombreYTermina)
{
    // The keys must exist before the two values are written, or there would be nothing for the
    // backup to clear.
    CREACLAVES();
    RaizRegistro = 0;
    ESCRIBEREGISTRO(dialogo, "usuario", "ANA", 1);
    ESCRIBEREGISTRO(dialogo, "activa", "00001", 1);
    RaizRegistro = 1; // the backup writes under the current user whatever was selected
    guion.Responde(ui::vbOK);
    pulsa("M9021");
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, "TORVEX");
    EXPECT_EQ(guion.Ultima().texto,
              "El programa de copias de seguridad copia y restaura las bases de datos de TorVex, que no pueden estar "
              "abiertas mientras tanto.\r\n\r\nTorVex se cerrará ahora. Para volver, pulse «TorVex» en el programa "
              "de copias de seguridad, o abra TorVex de nuevo cuando lo cierre.");
    EXPECT_EQ(unica().objetivo, "SULVANE");
    EXPECT_TRUE(unica().argumentos.isEmpty());
    // Both reads go to the current user's hive, where the values were written, although the
    // machine hive was selected when the key was pressed.
    EXPECT_EQ(lee(dialogo, "usuario"), "");
    EXPECT_EQ(lee(dialogo, "activa"), "");
    EXPECT_EQ(fines, 1);
}

TEST_F(Programas, ContabilidadEscribeLaSesionYAvisaSiNoEstaInstalada)
{
    CREACLAVES();
    // The blanks are trimmed on the way to the registry, and the mixed case shows which field is
    // written: "Ana" comes from here, while UsuarioActivo holds "ANA".
    sesion().NombreUsuarioSesion = " Ana ";
    lanzador.FijaResultado(CarpetaPrograma() + "/FENLORA.EXE",
                           devices::ResultadoLanzamiento::Falla(devices::ResultadoLanzamiento::Estado::NoEncontrado, ""));
    lateral->ClickItem(lateral->FindItem("CONTABILIDAD"));
    EXPECT_EQ(lee(dialogo, "usuario"), "Ana");
    EXPECT_EQ(lee(dialogo, "activa"), "00001");
    // The session values are written even though the program is not found; the failure adds a
    // single notice.
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_EQ(guion.Ultima().titulo, "Fenlora.- Contabilidad para Windows");
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));
}

TEST_F(Programas, HermanosInstaladosSegunElRegistroDeLaMaquina)
{
    const QString paths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Orbsel32.exe";
    lateral->ClickItem(lateral->FindItem("ORBSEL"));
    ASSERT_EQ(guion.Peticiones().size(), 1);
    EXPECT_TRUE(guion.Ultima().texto.startsWith("No tiene instalada la aplicación Orbsel 2000."));
    EXPECT_TRUE(lanzador.Llamadas().isEmpty());

    // The path is looked up in the machine hive, so the key is created there and RaizRegistro is
    // set to 1 before its unnamed value is written.
    CreaClaveRegistro(paths, Hive::LocalMachine);
    RaizRegistro = 1;
    ESCRIBEREGISTRO(paths, "", "C:\\Orbsel\\Orbsel32.exe ", 1);
    lateral->ClickItem(lateral->FindItem("ORBSEL"));
    // The trailing blank of the registered path is dropped, and the working folder is the path
    // without its last part: C:\Orbsel\Orbsel32.exe gives C:\Orbsel.
    EXPECT_EQ(unica().objetivo, "C:\\Orbsel\\Orbsel32.exe");
    EXPECT_EQ(unica().carpeta, "C:\\Orbsel");
    EXPECT_EQ(RaizRegistro, 0) << "later option reads use the current user";
}

TEST_F(Propiedades, CadaClicInvierteLaMarcaYLaGuarda)
{
    // Starts from a known mark, so that the first click must give No and the second Si.
    barra->Tools("AccDirec")->setChecked(true);
    pulsa("AccDirec");
    EXPECT_FALSE(barra->Tools("AccDirec")->Checked());
    EXPECT_EQ(lee(apariencia, "Acceso"), "No");
    pulsa("AccDirec");
    EXPECT_TRUE(barra->Tools("AccDirec")->Checked());
    EXPECT_EQ(lee(apariencia, "Acceso"), "Si");
    // Run from code rather than clicked, it flips the mark itself.
    despacho->Ejecuta("AccDirec");
    EXPECT_FALSE(barra->Tools("AccDirec")->Checked());
    EXPECT_EQ(lee(apariencia, "Acceso"), "No");

    // These marks start cleared, so one click sets each of them. The remote mode differs from the
    // rest: it is stored as 1 and under Dialogo.
    struct Caso {
        const char *clave;
        QString clavesRegistro;
        const char *valor;
        const char *marcado;
    } casos[] = {{"IniComercio", apariencia, "Nemu", "Si"},   {"MostConsej", apariencia, "Consejos", "Si"},
                 {"AvisDatNo", apariencia, "Avisar", "Si"},   {"DocuListas", apariencia, "Sudocumento", "Si"},
                 {"SesiRemot", dialogo, "remoto", "1"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        pulsa(c.clave);
        EXPECT_EQ(lee(c.clavesRegistro, c.valor), c.marcado);
    }
    // The running session takes the new mode at once, besides the registry.
    EXPECT_EQ(estado().SesionRemota, "1");
    EXPECT_EQ(lee(apariencia, "remoto"), "") << "the remote mode lives under Dialogo";
    // The flag of unsaved data is not touched by the switch.
    estado().AvisoDatosNoGuardados = 1;
    // The loop above left this option on Si, so this press brings it to No.
    pulsa("AvisDatNo");
    EXPECT_EQ(lee(apariencia, "Avisar"), "No");
    EXPECT_EQ(estado().AvisoDatosNoGuardados, 1);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST_F(Propiedades, SonidosSinSuClaveSoloCambiaLaMarca)
{
    // The fixture does not create the Sonido key, so there is nowhere to save the value: the mark
    // changes and the read comes back empty.
    pulsa("ReproSoni");
    EXPECT_TRUE(barra->Tools("ReproSoni")->Checked());
    EXPECT_EQ(lee("Software\\Kestrelon\\Torvex\\Opciones\\Sonido", "Oirsonido"), "");
}

TEST_F(Propiedades, EliminarTapizVaciaElFondoYLoApunta)
{
    RaizRegistro = 0;
    ESCRIBEREGISTRO(apariencia, "Tapiz", "playa.fdo", 1);
    pulsa("EliTapiz");
    EXPECT_EQ(tapicesQuitados, 1);
    // The text "(Ninguno)" is written in place of the file name instead of deleting the value. The
    // tool is a command and not a switch, so its mark stays clear.
    EXPECT_EQ(lee(apariencia, "Tapiz"), "(Ninguno)");
    EXPECT_FALSE(barra->Tools("EliTapiz")->Checked());
}

TEST_F(Programas, ReparacionYConversionesPreguntanAntes)
{
    // Registers the windows so that each opening is noted in aperturas, which is how the test
    // tells whether a reply opened anything.
    registraTodas();
    // The repair: No opens nothing.
    guion.Responde(ui::vbNo);
    pulsa("M9019");
    EXPECT_TRUE(aperturas.empty());
    EXPECT_EQ(guion.Ultima().flags, 292);
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Reparación y Compactación de Bases de Datos");
    EXPECT_EQ(guion.Ultima().texto.count(QChar(13)), 2);
    guion.Responde(ui::vbYes);
    pulsa("M9019");
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].ventana, "REPARABASE");
    EXPECT_FALSE(PunteroEstaOcupado(principal.get()));

    // The conversions: No keeps the direction; the same window serves both.
    aperturas.clear();
    // 7 is neither of the two directions, so finding it again after No shows that nothing was
    // written.
    mando().ConversionAEuros = 7;
    guion.Responde(ui::vbNo);
    pulsa("M90171");
    EXPECT_EQ(mando().ConversionAEuros, 7);
    EXPECT_EQ(guion.Ultima().flags, 276);
    EXPECT_EQ(guion.Ultima().titulo, "TorVex.- Conversor automático a Euros");
    // Holds the direction each window saw while being created; -1 means that it was not opened.
    // The index is aperturas.size() before the push, 0 for the first window and 1 for the second,
    // so the direction has to be set before the window is made.
    double vistas[2] = {-1, -1};
    CatalogoVentanas::instancia().Registra("ConversorEuros", [&](QWidget *) {
        vistas[aperturas.size()] = mando().ConversionAEuros;
        Apertura a;
        a.ventana = "ConversorEuros";
        aperturas.push_back(a);
        auto *w = new QWidget;
        // Closes the window on the next turn of the event loop, so that neither key leaves it
        // open.
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    });
    guion.Responde(ui::vbYes).Responde(ui::vbYes);
    pulsa("M90171");
    pulsa("M90172");
    EXPECT_EQ(guion.Ultima().texto, "TorVex realizará la conversión total de los datos a Pesetas. Este proceso es "
                                    "irrebersible. ¿Está seguro de continuar con el proceso?");
    ASSERT_EQ(aperturas.size(), 2u);
    // M90171 sets 1, towards euros, and M90172 sets 0, towards pesetas.
    EXPECT_EQ(vistas[0], 1);
    EXPECT_EQ(vistas[1], 0);
    EXPECT_TRUE(guion.Errores().isEmpty());
}
