#include "support/Ejecutable.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode bits of a path itself (a link is not followed), -1 when it is not there.
int modo(const QString &ruta)
{
    struct stat st {};
    if (lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// A program started from a shell without a runtime folder (a fresh root
// login) says nothing about it and uses a private folder of its own, the
// same at every start; one the session gives is used as it is, and a
// planted link is never followed.
TEST(CarpetaEjecucion, SinLaDeLaSesionUnaPropiaYPrivadaSinAvisar)
{
    enum Antes { Nada, Abierta, Enlace };
    const struct {
        const char *nombre;
        Antes antes;
        bool deLaSesion; // XDG_RUNTIME_DIR given
        int modoPropia;  // of torvex-runtime-<uid> afterwards
        bool callado;
        bool conOrigen; // the program made it, and says so
    } casos[] = {
        {"ninguna", Nada, false, 0700, true, true},
        {"la propia quedó abierta", Abierta, false, 0700, true, false},
        {"la de la sesión", Nada, true, -1, true, false},
        {"un enlace en lugar de la propia", Enlace, false, 0777, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString temporal = torvex::test::freshDir(QStringLiteral("temporal"));
        const QString propia = temporal + QStringLiteral("/torvex-runtime-") + QString::number(geteuid());
        const QString ajena = temporal + QStringLiteral("/ajena");
        QDir().mkdir(ajena);
        chmod(QFile::encodeName(ajena).constData(), 0755);
        if (c.antes == Abierta) {
            QDir().mkdir(propia);
            chmod(QFile::encodeName(propia).constData(), 0755);
        } else if (c.antes == Enlace) {
            ASSERT_TRUE(QFile::link(ajena, propia));
        }
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        e.remove(QStringLiteral("TORVEX_RUNTIME_DIR")); // the lock goes to the runtime folder then
        e.insert(QStringLiteral("TMPDIR"), temporal);
        const QString sesion = temporal + QStringLiteral("/sesion");
        if (c.deLaSesion)
            e.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesion);

        const torvex::test::SalidaPrograma s = torvex::test::ArrancaEjecutableEn(e, QStringLiteral("DRUMMETRIX"), {});
        ASSERT_TRUE(s.termino) << s.errores.toStdString();
        EXPECT_EQ(s.codigo, 0) << s.errores.toStdString();
        if (c.callado) {
            EXPECT_FALSE(s.errores.contains(QLatin1String("QStandardPaths"))) << s.errores.toStdString();
        }
        EXPECT_EQ(modo(propia), c.modoPropia);
        EXPECT_EQ(modo(sesion), c.deLaSesion ? 0700 : -1);
        EXPECT_EQ(modo(ajena), 0755) << "what a link points at keeps its mode";
        // Made by the program, the folder names it and this test, its parent, so
        // that a check of a shared temporary folder knows whose it is.
        QFile origen(propia + QStringLiteral("/.origen"));
        EXPECT_EQ(origen.exists(), c.conOrigen);
        if (c.conOrigen && origen.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lineas = origen.readAll().split('\n');
            ASSERT_GE(lineas.size(), 2);
            EXPECT_NE(lineas[0].split(' ').value(0).toLongLong(), qlonglong(getpid())) << "the program's own first";
            bool nombraEsta = false;
            for (const QByteArray &l : lineas)
                nombraEsta = nombraEsta || l.split(' ').value(0).toLongLong() == qlonglong(getpid());
            EXPECT_TRUE(nombraEsta) << origen.fileName().toStdString();
        }
    }
}

// Whether `lineas` (an .origen, or a file's "torvex-origen" lines) name this
// test's process, the parent of the program that wrote them.
bool NombraEstaPrueba(const QByteArray &lineas)
{
    for (QByteArray l : lineas.split('\n')) {
        l = l.mid(l.indexOf("torvex-origen ") < 0 ? 0 : l.indexOf("torvex-origen ") + 14);
        if (l.split(' ').value(0).toLongLong() == qlonglong(getpid()))
            return true;
    }
    return false;
}

QByteArray bytesDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The backup program and TORVEX started for the first time in a home that
// has none of the suite's folders, as a user starts them (no folder named
// in the environment): the settings and data folders they make say who made
// them, and so does each settings file and its lock, which could stand in
// a folder older than them; a settings folder left by an earlier build is
// used as it is.
TEST(CarpetaEjecucion, LasCarpetasYLosAjustesQueHaceUnPrimerArranqueDicenQuienLosHizo)
{
    for (const bool ajustesDeAntes : {false, true}) {
        SCOPED_TRACE(ajustesDeAntes ? "con los ajustes de una versión anterior" : "en una casa nueva");
        const QString casa = torvex::test::freshDir(QStringLiteral("casa"));
        const QString ajustes = casa + QStringLiteral("/.config/TorVex");
        if (ajustesDeAntes) {
            QDir().mkpath(ajustes + QStringLiteral("/registry"));
            QFile f(ajustes + QStringLiteral("/registry/HKEY_CURRENT_USER.json"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(R"({"hive": "HKEY_CURRENT_USER", "keys": []})");
        }
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString &v : e.keys())
            if (v.startsWith(QLatin1String("XDG_")) || v.startsWith(QLatin1String("TORVEX_")))
                e.remove(v);
        e.insert(QStringLiteral("HOME"), casa);
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), torvex::test::freshDir(QStringLiteral("sesion")));
        for (const char *programa : {"SULVANE", "TORVEX"}) {
            const torvex::test::SalidaPrograma s = torvex::test::ArrancaEjecutableEn(e, QString::fromLatin1(programa), {});
            ASSERT_TRUE(s.termino) << programa << s.errores.toStdString();
        }
        EXPECT_EQ(QFile::exists(ajustes + QStringLiteral("/.origen")), !ajustesDeAntes);
        if (!ajustesDeAntes) {
            EXPECT_TRUE(NombraEstaPrueba(bytesDe(ajustes + QStringLiteral("/.origen"))));
        }
        EXPECT_TRUE(NombraEstaPrueba(bytesDe(casa + QStringLiteral("/.local/share/TorVex/.origen"))));
        for (const char *fichero : {"HKEY_LOCAL_MACHINE.json", "HKEY_LOCAL_MACHINE.json.lock", "HKEY_CLASSES_ROOT.json",
                                    "HKEY_CLASSES_ROOT.json.lock"}) {
            const QString ruta = ajustes + QStringLiteral("/registry/") + QLatin1String(fichero);
            EXPECT_TRUE(NombraEstaPrueba(bytesDe(ruta))) << fichero << "\n" << bytesDe(ruta).toStdString();
        }
    }
}

} // namespace
