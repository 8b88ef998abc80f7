#include "platform/archive/Sustitucion.h"

#include "Ficheros.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace torvex;
using namespace torvex::archive;
using torvex::test::escribe;
using torvex::test::ficheros;
using torvex::test::lee;

namespace {

QStringList todo(const QString &carpeta)
{
    QStringList l;
    QDirIterator it(carpeta, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(carpeta).relativeFilePath(it.next());
    l.sort();
    return l;
}

// A run cut at each point, then the next start's recovery: every file ends
// wholly old or wholly new, all of them the same, and an old database's
// journal goes only with the old file; a file the swap takes away goes,
// journal and all, exactly when the new ones come in.
TEST(Sustitucion, LaSiguienteArrancadaTerminaODeshaceLoQueQuedoAMedias)
{
    enum class Corte { AntesDeConfirmar, ListaAMedias, Confirmada, UnoYaEnSuSitio, Terminada };
    const struct {
        const char *caso;
        Corte corte;
        bool nuevos;
    } casos[] = {
        {"antes de confirmar", Corte::AntesDeConfirmar, false},
        {"con la lista a medio escribir", Corte::ListaAMedias, false},
        {"confirmada", Corte::Confirmada, true},
        {"con uno ya en su sitio", Corte::UnoYaEnSuSitio, true},
        {"terminada", Corte::Terminada, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString datos = test::freshDir("datos");
        escribe(datos + "/COMUN.MDB", "viejo comun");
        escribe(datos + "/Empresa00001/A.MDB", "viejo A");
        escribe(datos + "/Empresa00001/A.MDB-journal", "diario de A viejo");
        escribe(datos + "/Empresa00001/OTRO.TXT", "se queda");
        escribe(datos + "/Empresa00001/SOBRA.MDB", "viejo sobra");
        escribe(datos + "/Empresa00001/SOBRA.MDB-journal", "diario de sobra");
        const QStringList relativas{"COMUN.MDB", "Empresa00001/A.MDB", "Empresa00002/NUEVA.MDB"};
        const QStringList quitadas{"Empresa00001/SOBRA.MDB", "Empresa00001/NO-ESTA.MDB"};
        {
        // The run, cut where the case says: its process goes, and the lock with it.
        Sustitucion s(datos);
        ASSERT_TRUE(s.Empieza());
        for (const QString &r : relativas)
            escribe(s.Preparacion() + "/" + r, "nuevo " + r.toUtf8());
        if (c.corte == Corte::ListaAMedias)
            escribe(datos + "/.sustitucion.lista.part", "COMUN.MDB\n");
        if (c.corte >= Corte::Confirmada) {
            ASSERT_TRUE(s.Confirma(relativas, quitadas));
        }
        if (c.corte == Corte::UnoYaEnSuSitio) {
            QFile::remove(datos + "/COMUN.MDB");
            ASSERT_TRUE(QFile::rename(s.Preparacion() + "/COMUN.MDB", datos + "/COMUN.MDB"));
        }
        if (c.corte == Corte::Terminada) {
            ASSERT_TRUE(s.Aplica());
        }
        }

        QStringList hechos;
        ASSERT_TRUE(Sustitucion::Recupera(datos, &hechos));
        if (c.nuevos) {
            for (const QString &r : relativas)
                EXPECT_EQ(lee(datos + "/" + r), "nuevo " + r.toUtf8()) << r.toStdString();
            EXPECT_EQ(todo(datos), (QStringList{".sustitucion.lck", "COMUN.MDB", "Empresa00001", "Empresa00001/A.MDB",
                                                "Empresa00001/OTRO.TXT", "Empresa00002", "Empresa00002/NUEVA.MDB"}));
        } else {
            EXPECT_EQ(lee(datos + "/COMUN.MDB"), "viejo comun");
            EXPECT_EQ(lee(datos + "/Empresa00001/A.MDB"), "viejo A");
            EXPECT_EQ(lee(datos + "/Empresa00001/A.MDB-journal"), "diario de A viejo");
            EXPECT_EQ(lee(datos + "/Empresa00001/SOBRA.MDB"), "viejo sobra");
            EXPECT_TRUE(hechos.isEmpty());
            EXPECT_EQ(todo(datos), (QStringList{".sustitucion.lck", "COMUN.MDB", "Empresa00001", "Empresa00001/A.MDB",
                                                "Empresa00001/A.MDB-journal", "Empresa00001/OTRO.TXT",
                                                "Empresa00001/SOBRA.MDB", "Empresa00001/SOBRA.MDB-journal"}));
        }
        EXPECT_EQ(lee(datos + "/Empresa00001/OTRO.TXT"), "se queda");
    }
}

// A file the swap takes away, then another whose place became a folder
// since the list was written: the swap is undone, and the first comes back
// with its journal.
TEST(Sustitucion, UnFicheroQuitadoVuelveSiElCambioSeDeshace)
{
    const QString datos = test::freshDir("datos");
    escribe(datos + "/Empresa00001/A.MDB", "viejo A");
    escribe(datos + "/Empresa00001/SOBRA.MDB", "viejo sobra");
    escribe(datos + "/Empresa00001/SOBRA.MDB-journal", "diario de sobra");
    escribe(datos + "/Empresa00001/OTRA.MDB", "vieja otra");
    Resultado r;
    {
        Sustitucion s(datos);
        ASSERT_TRUE(s.Empieza());
        escribe(s.Preparacion() + "/Empresa00001/A.MDB", "nuevo A");
        ASSERT_TRUE(s.Confirma({"Empresa00001/A.MDB"}, {"Empresa00001/SOBRA.MDB", "Empresa00001/OTRA.MDB"}));
        QFile::remove(datos + "/Empresa00001/OTRA.MDB");
        QDir().mkpath(datos + "/Empresa00001/OTRA.MDB/dentro");
        r = s.Aplica();
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("No se puede quitar " + datos + "/Empresa00001/OTRA.MDB: ")) << r.error.toStdString();
    EXPECT_TRUE(r.error.endsWith(" Se ha dejado todo como estaba: no se ha restaurado nada.")) << r.error.toStdString();
    EXPECT_EQ(lee(datos + "/Empresa00001/A.MDB"), "viejo A");
    EXPECT_EQ(lee(datos + "/Empresa00001/SOBRA.MDB"), "viejo sobra");
    EXPECT_EQ(lee(datos + "/Empresa00001/SOBRA.MDB-journal"), "diario de sobra");
    QStringList avisos;
    EXPECT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos));
    EXPECT_EQ(avisos, QStringList());
}

// A name whose place holds a folder, a link or a pipe instead of a file
// is refused before the list is written: nothing is replaced, and the next
// start has nothing to finish.
TEST(Sustitucion, UnNombreQueNoEsUnFicheroSeRechazaAntesDeEscribirLaLista)
{
    const struct {
        const char *caso, *dice;
    } casos[] = {{"una carpeta", "allí hay una carpeta, no un fichero."},
                 {"un enlace", "allí hay un enlace, no un fichero."},
                 {"una tubería", "allí hay algo que no es un fichero, no un fichero."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString datos = test::freshDir("datos");
        escribe(datos + "/A.MDB", "viejo A");
        escribe(datos + "/fuera", "de otro");
        const QString b = datos + "/Empresa00001/Empresa00001";
        QDir().mkpath(datos + "/Empresa00001");
        if (QByteArray(c.caso) == "una carpeta")
            QDir().mkpath(b);
        else if (QByteArray(c.caso) == "un enlace")
            ASSERT_TRUE(QFile::link(datos + "/fuera", b));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(b).constData(), 0600), 0);
        QStringList antes = todo(datos);
        antes << ".sustitucion.lck"; // kept for good once made
        antes.sort();
        Sustitucion s(datos);
        ASSERT_TRUE(s.Empieza());
        escribe(s.Preparacion() + "/A.MDB", "nuevo A");
        escribe(s.Preparacion() + "/Empresa00001/Empresa00001", "5 bytes");
        const Resultado r = s.Confirma({"A.MDB", "Empresa00001/Empresa00001"});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "No se puede poner " + b + " en su sitio: " + QString::fromUtf8(c.dice));
        s.Descarta();
        EXPECT_EQ(lee(datos + "/A.MDB"), "viejo A");
        EXPECT_EQ(lee(datos + "/fuera"), "de otro");
        QStringList avisos;
        EXPECT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos));
        EXPECT_EQ(avisos, QStringList());
        EXPECT_EQ(todo(datos), antes) << "no list, nothing kept nor staged left";
    }
}

// A swap that cannot put a file in place half way (its place became a
// folder after the list was written), in the run itself and at the start
// after a run was cut: it is undone, every file back as it was with the old
// journal beside it and the new one gone, and no list is left. The run
// says what failed and that nothing was restored; the start says so too
// and goes on.
TEST(Sustitucion, UnCambioQueNoSePuedeTerminarSeDeshaceYNoDejaLista)
{
    for (const bool enElArranque : {false, true}) {
        SCOPED_TRACE(enElArranque ? "at the next start" : "in the run");
        const QString datos = test::freshDir("datos");
        escribe(datos + "/COMUN.MDB", "viejo comun");
        escribe(datos + "/Empresa00001/A.MDB", "viejo A");
        escribe(datos + "/Empresa00001/A.MDB-journal", "diario de A viejo");
        escribe(datos + "/Empresa00001/B.MDB", "viejo B");
        const QStringList antes = todo(datos);
        const QStringList relativas{"Empresa00001/A.MDB", "Empresa00002/NUEVA.MDB", "Empresa00001/B.MDB", "COMUN.MDB"};
        Resultado r;
        {
            Sustitucion s(datos);
            ASSERT_TRUE(s.Empieza());
            for (const QString &n : relativas)
                escribe(s.Preparacion() + "/" + n, "nuevo " + n.toUtf8());
            ASSERT_TRUE(s.Confirma(relativas));
            // Something took B's place since.
            QFile::remove(datos + "/Empresa00001/B.MDB");
            QDir().mkpath(datos + "/Empresa00001/B.MDB");
            if (!enElArranque)
                r = s.Aplica();
        }
        QStringList avisos;
        if (enElArranque) {
            ASSERT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos));
            ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
            EXPECT_EQ(avisos[0], "Una restauración de una copia de seguridad en " + datos
                                     + " se interrumpió y no se ha podido terminar: No se puede poner " + datos
                                     + "/Empresa00001/B.MDB en su sitio: Is a directory. Se ha dejado todo como estaba: "
                                       "no se ha restaurado nada.");
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.error, "No se puede poner " + datos
                                   + "/Empresa00001/B.MDB en su sitio: Is a directory. Se ha dejado todo como estaba: no se "
                                     "ha restaurado nada.");
        }
        EXPECT_EQ(lee(datos + "/COMUN.MDB"), "viejo comun");
        EXPECT_EQ(lee(datos + "/Empresa00001/A.MDB"), "viejo A");
        EXPECT_EQ(lee(datos + "/Empresa00001/A.MDB-journal"), "diario de A viejo");
        EXPECT_FALSE(QFileInfo::exists(datos + "/Empresa00002/NUEVA.MDB"));
        QStringList ahora = todo(datos);
        ahora.removeAll(".sustitucion.lck");
        ahora.removeAll("Empresa00002"); // the folder made for the new file stays, empty
        QStringList esperado = antes;
        esperado.removeAll("Empresa00001/B.MDB");
        esperado << "Empresa00001/B.MDB"; // the folder that took its place
        esperado.sort();
        EXPECT_EQ(ahora, esperado);
        // Nothing left for the next start.
        avisos.clear();
        EXPECT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos));
        EXPECT_EQ(avisos, QStringList());
    }
}

} // namespace

namespace {

// What someone else left under the staging names, by hand: nothing of it
// goes into place or is followed, each thing is named and set aside, the
// rest of the list still goes in, and the next start finds the folder clean.
TEST(Sustitucion, LoQueOtroDejoEnLaPreparacionSeApartaYSeNombra)
{
    enum class Plantado { Enlace, PreparacionEnlace, Carpeta, DosNombres, ListaQueSale, ListaCarpeta };
    const struct {
        const char *caso;
        Plantado plantado;
        const char *dice;     // in the message, the folder written "<datos>"
        bool entraB;          // the other file of the list still goes in
    } casos[] = {
        {"un enlace a un fichero de fuera", Plantado::Enlace, "<datos>/.sustitucion/Empresa00001/A.MDB es un enlace", true},
        {"la preparación es un enlace a otra carpeta", Plantado::PreparacionEnlace,
         "La carpeta de la restauración interrumpida <datos>/.sustitucion no es una carpeta", false},
        {"una carpeta en lugar de la base", Plantado::Carpeta, "<datos>/.sustitucion/Empresa00001/A.MDB es una carpeta", true},
        {"un segundo nombre de un fichero de fuera", Plantado::DosNombres,
         "<datos>/.sustitucion/Empresa00001/A.MDB es un fichero con más de un nombre", true},
        {"una lista que sale de la carpeta", Plantado::ListaQueSale, "nombra «../fuera/x»", true},
        {"una carpeta en lugar de la lista", Plantado::ListaCarpeta,
         "En lugar de la lista de la restauración <datos>/.sustitucion.lista había una carpeta", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString raiz = test::freshDir("plantado");
        const QString datos = raiz + "/datos", prep = datos + "/.sustitucion";
        escribe(datos + "/Empresa00001/A.MDB", "viejo A");
        escribe(datos + "/Empresa00001/B.MDB", "viejo B");
        escribe(raiz + "/fuera/x", "de otro");
        escribe(raiz + "/fuera/Empresa00001/A.MDB", "de otro A");
        QByteArray lista = "Empresa00001/A.MDB\nEmpresa00001/B.MDB\n";
        switch (c.plantado) {
        case Plantado::Enlace:
            escribe(prep + "/Empresa00001/B.MDB", "nuevo B");
            ASSERT_TRUE(QFile::link(raiz + "/fuera/x", prep + "/Empresa00001/A.MDB"));
            break;
        case Plantado::PreparacionEnlace:
            ASSERT_TRUE(QFile::link(raiz + "/fuera", prep));
            break;
        case Plantado::Carpeta:
            escribe(prep + "/Empresa00001/B.MDB", "nuevo B");
            escribe(prep + "/Empresa00001/A.MDB/dentro", "carpeta");
            break;
        case Plantado::DosNombres:
            escribe(prep + "/Empresa00001/B.MDB", "nuevo B");
            ASSERT_EQ(::link(QFile::encodeName(raiz + "/fuera/x").constData(),
                             QFile::encodeName(prep + "/Empresa00001/A.MDB").constData()),
                      0);
            break;
        case Plantado::ListaQueSale:
            escribe(prep + "/Empresa00001/B.MDB", "nuevo B");
            lista = "../fuera/x\nEmpresa00001/B.MDB\n";
            break;
        case Plantado::ListaCarpeta:
            escribe(prep + "/Empresa00001/B.MDB", "nuevo B");
            QDir().mkpath(datos + "/.sustitucion.lista");
            break;
        }
        if (c.plantado != Plantado::ListaCarpeta)
            escribe(datos + "/.sustitucion.lista", lista);

        QStringList avisos;
        ASSERT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos));
        const QString dichos = avisos.join(u'\n');
        EXPECT_TRUE(dichos.contains(QString::fromUtf8(c.dice).replace("<datos>", datos))) << dichos.toStdString();
        EXPECT_EQ(lee(datos + "/Empresa00001/A.MDB"), "viejo A");
        EXPECT_FALSE(QFileInfo(datos + "/Empresa00001/A.MDB").isSymLink());
        EXPECT_EQ(lee(datos + "/Empresa00001/B.MDB"), c.entraB ? "nuevo B" : "viejo B");
        EXPECT_EQ(lee(raiz + "/fuera/x"), "de otro");
        EXPECT_EQ(lee(raiz + "/fuera/Empresa00001/A.MDB"), "de otro A");
        EXPECT_EQ(ficheros(raiz + "/fuera"), (QStringList{"Empresa00001/A.MDB", "x"}));
        EXPECT_FALSE(QFileInfo::exists(datos + "/.sustitucion.lista"));
        EXPECT_FALSE(QFileInfo::exists(prep)) << "set aside";
        // The next start: nothing left to say.
        avisos.clear();
        EXPECT_TRUE(Sustitucion::Recupera(datos, nullptr, &avisos));
        EXPECT_EQ(avisos.join(u'\n').toStdString(), "");
    }
}

// Something in place of the lock file of a cut restore, and every
// set-aside name up to a thousand taken by earlier ones: it goes aside
// under the next name, and the restore is still finished.
TEST(Sustitucion, LosNombresApartadosNoSeAcaban)
{
    const QString datos = test::freshDir("apartados");
    escribe(datos + "/A.MDB", "viejo A");
    {
        Sustitucion s(datos);
        ASSERT_TRUE(s.Empieza());
        escribe(s.Preparacion() + "/A.MDB", "nuevo A");
        ASSERT_TRUE(s.Confirma({"A.MDB"}));
    }
    ASSERT_TRUE(QFile::remove(datos + "/.sustitucion.lck"));
    ASSERT_TRUE(QDir().mkpath(datos + "/.sustitucion.lck"));
    escribe(datos + "/.sustitucion.lck.apartado", "de antes");
    for (int n = 2; n <= 999; ++n)
        escribe(datos + QStringLiteral("/.sustitucion.lck.apartado.%1").arg(n), "de antes");
    QStringList avisos;
    const Resultado r = Sustitucion::Recupera(datos, nullptr, &avisos);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(avisos, QStringList{"En lugar del fichero de bloqueo " + datos
                                  + "/.sustitucion.lck había una carpeta: se ha apartado como .sustitucion.lck.apartado.1000."});
    EXPECT_EQ(lee(datos + "/A.MDB"), "nuevo A");
    EXPECT_TRUE(QFileInfo(datos + "/.sustitucion.lck.apartado.1000").isDir());
    EXPECT_FALSE(QFileInfo::exists(datos + "/.sustitucion.lista"));
}

} // namespace

