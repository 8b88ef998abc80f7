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
    } casos[] = {
        {"ninguna", Nada, false, 0700, true},
        {"la propia quedó abierta", Abierta, false, 0700, true},
        {"la de la sesión", Nada, true, -1, true},
        {"un enlace en lugar de la propia", Enlace, false, 0777, false},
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
    }
}

} // namespace
