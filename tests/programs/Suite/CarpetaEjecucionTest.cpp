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

} // namespace
