/*
 * Drives the start check with its surroundings replaced: connection and manifest come from
 * callbacks, launches are recorded, and message boxes take their answers from a queue. A case
 * builds a ComprobacionInicio, looks at the Resultado it returns and then at what it left on disk,
 * in the registry or among the recorded requests. The program folder, the registry and the
 * instance lock are shared state, so the order of cases and the release of the lock matter.
 * Shorter tests cover the installation kind, the desktop entry and the zero padding.
 */
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/ProgramFolder.h"
#include "platform/dao/Database.h"
#include "platform/devices/LanzadorGrabador.h"
#include "platform/registry/Registro.h"
#include "platform/ui/DialogosGuion.h"
#include "session/inicio/AyudasVentana.h"
#include "session/inicio/ComprobacionInicio.h"
#include "session/inicio/InstanciaUnica.h"
#include "session/inicio/TipoInstalacion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {

// The start keeps its single-instance lock while the program lives; each test
// here is a program of its own, so it lets go of it when it ends.
class SueltaLaInstancia : public ::testing::EmptyTestEventListener
{
    // The release is queued as the test begins and runs when it ends. The listener sees every test
    // of the program, so the release also comes after tests that never took the lock.
    void OnTestStart(const ::testing::TestInfo &) override
    {
        test::alTerminar([] { ComprobacionInicio::SueltaInstancia(); });
    }
};
// Initialising this constant is what registers the listener, with no change to main; the value
// itself is not read. The listener list takes ownership of the pointer, so nothing here deletes
// it.
[[maybe_unused]] const bool suelta = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SueltaLaInstancia);
    return true;
}();

const QString kApariencia = QStringLiteral("Software\\Kestrelon\\Torvex\\Opciones\\Apariencia");

// Tests call this before the start has run, so the key tree is made first. The root is a global
// that other code may have changed, hence it is set right before the write.
void opcion(const QString &nombre, const QString &valor)
{
    CREACLAVES();
    RaizRegistro = 0;
    ESCRIBEREGISTRO(kApariencia, nombre, valor, 1);
}

// Truncate drops the former content, and the file is closed on return, so the caller can read it
// at once. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void escribe(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

// A file that is missing or cannot be opened reads as empty. The callers expect "0" or "1", so
// neither case can pass for a good result.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ComprobacionInicio, OfertaDeActualizacion)
{
    struct Caso {
        const char *opcion; // nullptr: never written
        bool internet;
        const char *manifiesto;
        bool pregunta;
    };
    // The order matters: the registry keeps what an earlier row wrote, so the row without the
    // option has to be the first.
    const Caso casos[] = {
        {nullptr, true, "9999", false}, // first start: the option does not exist
        {"No", true, "9999", false},
        {"Si", false, "9999", false},   // no connection: nothing fetched, nothing said
        {"Si", true, "", false},        // nothing answered
        {"Si", true, "3400", false},    // same build
        {"Si", true, "3399", false},
        {"Si", true, "nueva", false},   // not a number
        {"Si", true, "3401\r\n", true},
        {"Si más texto", true, "3401", true}, // begins with "Si"
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.manifiesto);
        if (c.opcion)
            opcion(QStringLiteral("ActuAutomatica"), QString::fromUtf8(c.opcion));
        ui::DialogosGuion guion;
        // The answer is queued for every row, asked or not. Refusing the update lets the start go
        // on, so all rows end in Sigue and only the number of requests tells them apart.
        guion.Responde(ui::vbNo);
        devices::LanzadorGrabador lanzador;
        ComprobacionInicio comprobacion;
        int descargas = 0;
        comprobacion.ConexionInternet = [&] { return c.internet; };
        comprobacion.LeeManifiesto = [&] {
            // Counts the reads, to show further down that without a connection the manifest is not
            // even requested.
            ++descargas;
            return QString::fromUtf8(c.manifiesto);
        };
        EXPECT_EQ(comprobacion.CompruebaInicio(), ComprobacionInicio::Resultado::Sigue);
        // Against build 3400, the manifests 3399 and 3400 ask nothing and 3401 asks once: the
        // offer needs a strictly higher number.
        EXPECT_EQ(guion.Peticiones().size(), c.pregunta ? 1 : 0);
        if (c.pregunta) {
            // The manifest goes into the question just as it was served. For "3401\r\n" the line
            // break stays inside the sentence, although the number is still understood as 3401.
            EXPECT_EQ(guion.Ultima().texto,
                      QStringLiteral("Se encuentra disponible la versión ") + QString::fromUtf8(c.manifiesto) +
                          QStringLiteral(" de TorVex en el servidor de KESTRELON ¿Desea que TorVex descargue e instale la "
                                         "nueva revisión del producto para Vd.?"));
            EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("TORVEX LIVE UPDATE"));
            EXPECT_EQ(guion.Ultima().botones, ui::vbYesNo);
            EXPECT_EQ(guion.Ultima().icono, ui::vbInformation);
        }
        EXPECT_TRUE(lanzador.Llamadas().isEmpty());
        if (!c.internet) {
            EXPECT_EQ(descargas, 0);
        }
    }
}

TEST(ComprobacionInicio, ActualizacionAceptadaLanzaLofterinYTermina)
{
    opcion(QStringLiteral("ActuAutomatica"), QStringLiteral("Si"));
    ui::DialogosGuion guion;
    guion.Responde(ui::vbYes);
    devices::LanzadorGrabador lanzador;
    ComprobacionInicio comprobacion;
    comprobacion.LeeManifiesto = [] { return QStringLiteral("3500"); };
    // 3500 is above build 3400, so the question appears and the queued yes accepts it. Actualiza
    // tells the caller to stop here, with the updater launched exactly once.
    EXPECT_EQ(comprobacion.CompruebaInicio(), ComprobacionInicio::Resultado::Actualiza);
    ASSERT_EQ(lanzador.Llamadas().size(), 1);
    EXPECT_EQ(lanzador.Llamadas()[0].objetivo, QStringLiteral("LOFTERIN"));
    EXPECT_EQ(lanzador.Llamadas()[0].argumentos, QStringList{QStringLiteral("TORVEX")});
    // Nothing else of the start ran: no installation kind decided.
    EXPECT_FALSE(QFile::exists(RutaEnPrograma(QStringLiteral("INSTRED.DAT"))));
}

TEST(ComprobacionInicio, SegundaCopiaRechazadaSalvoMultiInstancia)
{
    // This lock is held until the test ends, so it is also in force for the second half. It
    // refuses a second holder even within the same process, which is what lets one test play both
    // copies.
    InstanciaUnica primera(CarpetaPrograma());
    ASSERT_TRUE(primera.Adquiere());
    {
        ui::DialogosGuion guion;
        guion.Responde(ui::vbOK);
        ComprobacionInicio segunda;
        EXPECT_EQ(segunda.CompruebaInicio(), ComprobacionInicio::Resultado::OtraCopia);
        ASSERT_EQ(guion.Peticiones().size(), 1);
        EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("TORVEX YA ESTA EJECUTANDOSE"));
        // What Rezize's button back to TORVEX ends with when TORVEX is open: no desktop it does not run on.
        EXPECT_EQ(guion.Ultima().texto, QStringLiteral("Otra copia de Torvex ya está ejecutándose en este ordenador. "
                                                       "Pulse ACEPTAR y vuelva a la ventana de Torvex, que sigue "
                                                       "abierta."));
    }
    // The file is empty, so its presence alone is enough. The first lock is still held, and Sigue
    // can therefore only be due to this file.
    escribe(RutaEnPrograma(QStringLiteral("multiinstancia.TXT")), "");
    ui::DialogosGuion guion;
    ComprobacionInicio otra;
    EXPECT_EQ(otra.CompruebaInicio(), ComprobacionInicio::Resultado::Sigue);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

// The importer's mark is read before anything else of the start: a run of
// it under way ends the start, one cut short is told (the login, which
// would show an empty list of companies, then offers the second import).
TEST(ComprobacionInicio, LaMarcaDelImportadorSeLeeAntesQueNada)
{
    struct Caso {
        const char *que;
        bool marca, retenida;
        ComprobacionInicio::Resultado resultado;
        const char *texto; // nullptr: nothing told
    } casos[] = {
        {"no mark", false, false, ComprobacionInicio::Resultado::Sigue, nullptr},
        {"a run cut short", true, false, ComprobacionInicio::Resultado::Sigue,
         "La importación de los datos de una versión anterior de Torvex en esta instalación quedó sin terminar: unos "
         "ficheros están rehechos y otros no, y las empresas no se muestran así. Vuelva a importar desde /viejo/TORVEX "
         "(Inicio → Importar Versión Anterior), que rehace todos los ficheros."},
        {"a run under way", true, true, ComprobacionInicio::Resultado::Importando,
         "En esta instalación se están importando los datos de una versión anterior de Torvex. Espere a que termine "
         "la importación y vuelva después a abrir Torvex."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        dao::DatabaseRef marca;
        if (c.marca) {
            marca = data::PonMarcaImportacion(CarpetaPrograma(), {QStringLiteral("/viejo/TORVEX"), {"2025", "2026"}});
            // The mark is a database. Closing it leaves the file without a holder, as a run cut
            // short does; keeping it open is how a run under way is recognised.
            if (!c.retenida)
                marca->Close();
        }
        {
            ui::DialogosGuion guion;
            guion.Responde(ui::vbOK);
            ComprobacionInicio comprobacion;
            EXPECT_EQ(comprobacion.CompruebaInicio(), c.resultado);
            if (c.texto) {
                ASSERT_EQ(guion.Peticiones().size(), 1);
                EXPECT_EQ(guion.Ultima().texto, QString::fromUtf8(c.texto));
                EXPECT_EQ(guion.Ultima().titulo, QStringLiteral("KESTRELON TORVEX 3.- Importación de datos"));
            } else {
                EXPECT_TRUE(guion.Peticiones().isEmpty());
            }
        }
        // The lock outlives the check object that took it, so each case lets go of it and the next
        // one begins like a fresh program.
        ComprobacionInicio::SueltaInstancia();
        // The mark stays in the shared program folder until it is removed, and the next case would
        // find it there. The reference is handed over because in the last case it is still open.
        if (c.marca)
            data::QuitaMarcaImportacion(CarpetaPrograma(), marca);
    }
}

TEST(ComprobacionInicio, PreparaCarpetaClavesYTipoDeInstalacion)
{
    ui::DialogosGuion guion;
    ComprobacionInicio comprobacion;
    ASSERT_EQ(comprobacion.CompruebaInicio(), ComprobacionInicio::Resultado::Sigue);
    // The working directory is reported with symbolic links resolved, and a temporary folder may
    // be reached through one, so the expected path is made canonical too.
    EXPECT_EQ(QDir::currentPath(), QDir(CarpetaPrograma()).canonicalPath());
    // A temporary folder is local: the first start decides and writes it.
    EXPECT_EQ(lee(RutaEnPrograma(QStringLiteral("INSTRED.DAT"))), QByteArray("0"));
    EXPECT_EQ(comprobacion.NombreAcceso(), QStringLiteral("Torvex V.3.32"));
    EXPECT_EQ(comprobacion.EtiquetaBuild(), QStringLiteral("build 3400"));
    // The key tree exists, so a value can be written to it.
    RaizRegistro = 0;
    ESCRIBEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("x"), QStringLiteral("1"), 1);
    EXPECT_EQ(LEEREGISTRO(QStringLiteral("Software\\Kestrelon\\Torvex\\Dialogo"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_TRUE(guion.Peticiones().isEmpty());
}

TEST(TipoInstalacion, ElFicheroDecide)
{
    struct Caso {
        QByteArray contenido;
        QByteArray despues;
        bool red;
    };
    // Detection would answer "0" for these local folders. The first row therefore proves that a
    // stored "1" is read and not detected again, while "x" and the empty file show the detected
    // value being written back.
    const Caso casos[] = {
        {"1", "1", true},    // a network decision stays, even from a local folder
        {"0", "0", false},
        {"x", "0", false},   // anything else: detected and overwritten
        {"", "0", false},
    };
    for (const Caso &c : casos) {
        // A new folder for each row, so that the decision written by one cannot be read by the
        // next.
        const QString carpeta = test::freshDir(QStringLiteral("instred"));
        escribe(QDir(carpeta).filePath(QStringLiteral("INSTRED.DAT")), c.contenido);
        TipoInstalacion tipo(carpeta);
        EXPECT_EQ(tipo.Decide(), c.red) << c.contenido.constData();
        EXPECT_EQ(lee(QDir(carpeta).filePath(QStringLiteral("INSTRED.DAT"))), c.despues);
        EXPECT_EQ(TipoInstalacion::NombreAcceso(c.red), c.red ? QStringLiteral("Torvex en Red") : QStringLiteral("Torvex V.3.32"));
    }
}

TEST(ComprobacionInicio, AccesoDirectoEnElEscritorioEspanolPrimero)
{
    const QString casa = test::freshDir(QStringLiteral("casa"));
    // The desktop is looked for under HOME, so it is pointed at an empty folder before the start
    // runs; otherwise the entry would land on the real desktop.
    qputenv("HOME", casa.toUtf8());
    // Only Desktop exists at first, which makes it the fallback to be tested.
    QDir(casa).mkpath(QStringLiteral("Desktop"));
    opcion(QStringLiteral("Acceso"), QStringLiteral("Si"));
    ComprobacionInicio comprobacion;
    ASSERT_EQ(comprobacion.CompruebaInicio(), ComprobacionInicio::Resultado::Sigue);
    EXPECT_TRUE(QFile::exists(casa + QStringLiteral("/Desktop/Torvex V.3.32.desktop")));

    // With both folders present the Spanish one wins, and the last check makes sure the entry is
    // not written to both.
    QDir(casa).mkpath(QStringLiteral("Escritorio"));
    ASSERT_TRUE(ComprobacionInicio::CreaAccesoDirecto(QStringLiteral("Torvex en Red")));
    EXPECT_TRUE(QFile::exists(casa + QStringLiteral("/Escritorio/Torvex en Red.desktop")));
    EXPECT_FALSE(QFile::exists(casa + QStringLiteral("/Desktop/Torvex en Red.desktop")));
}

TEST(AyudasVentana, RellenaConCeros)
{
    struct Caso {
        const char *texto;
        int anchura;
        int modo;
        const char *resultado;
    };
    // Modes 0 and 1 fill on the left and mode 2 on the right: "7" at width 4 gives "0007" or
    // "7000". Any other mode tried here returns the text as it came. Text is never cut, so
    // "123456" at width 5 stays whole, and a width of 0 or -3 adds nothing. Blanks count as
    // characters: " 7" is two long and gets two zeros, "00 7".
    const Caso casos[] = {
        {"7", 4, 0, "0007"}, {"7", 4, 1, "0007"}, {"7", 4, 2, "7000"}, {"", 5, 0, "00000"},
        {"12345", 5, 0, "12345"}, {"123456", 5, 2, "123456"}, {"7", 0, 0, "7"}, {"7", -3, 0, "7"},
        {"7", 4, 3, "7"}, {"7", 4, -1, "7"}, {" 7", 4, 0, "00 7"}, {"A-", 4, 0, "00A-"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RellenaConCeros(QString::fromUtf8(c.texto), c.anchura, c.modo), QString::fromUtf8(c.resultado))
            << c.texto << " " << c.anchura << " " << c.modo;
}
