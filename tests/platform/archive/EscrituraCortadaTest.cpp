// The one writer of files killed at each step it takes in the destination's
// folder: what the kill left there (the hidden, partial new file) goes with
// the next write into that folder, or with the next start of a program,
// and nothing else does: not the user's own hidden files, not the file
// being written by a writer held half way in another process.
#include "platform/archive/DestinoEscritura.h"
#include "platform/archive/RecuperacionArranque.h"
#include "platform/registry/RegistryStore.h"

#include "Ficheros.h"
#include "support/Cortes.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace torvex;
using torvex::test::escribe;
using torvex::test::ficheros;
using torvex::test::lee;

namespace {

const QString Prueba = QStringLiteral("EscrituraDeUnHijo.EscribeLoDeSuEntorno");
const char *const Variable = "TORVEX_ESCRITURA_DESTINO";
const char *const Ajustes = "TORVEX_ESCRITURA_AJUSTES"; // the user's settings, the killing test's
const QByteArray Nuevo(3 * 1024 * 1024, 'n');

// The user's own beside the destination, hidden and not: never the writer's to take.
const QMap<QString, QByteArray> Suyos{{QStringLiteral(".Informe.pdf.viejo"), "suyo"},
                                      {QStringLiteral(".Informe.pdf.abc123.tvxparcial.bak"), "suyo"},
                                      {QStringLiteral(".oculto"), "suyo"},
                                      {QStringLiteral("Notas.txt"), "suyo"}};

// What a write left beside `nombre`: hidden files named after it, the user's left out.
QStringList restos(const QString &carpeta, const QString &nombre)
{
    QStringList l;
    for (const QString &f : ficheros(carpeta))
        if (f.startsWith(u'.' + nombre + u'.') && !Suyos.contains(f))
            l << f;
    return l;
}

} // namespace

// What the kills below run, in a process of its own: 3 MB written through
// the one writer to the file its environment names.
TEST(EscrituraDeUnHijo, EscribeLoDeSuEntorno)
{
    const QString destino = qEnvironmentVariable(Variable);
    if (destino.isEmpty())
        GTEST_SKIP() << "run by EscrituraCortada as the writer it kills";
    qputenv("TORVEX_REGISTRY_DIR", qgetenv(Ajustes));
    EXPECT_EQ(archive::EscribeEnDestino(destino, {}, Nuevo).toStdString(), "");
}

TEST(EscrituraCortada, LoQueDejaUnaMatadaSeVaConLaSiguienteEscrituraOConElArranqueYNadaMas)
{
    const QString carpeta = test::freshDir(QStringLiteral("destino"));
    const QString destino = carpeta + QStringLiteral("/Informe.pdf");
    const QMap<QString, QString> entorno{{QString::fromLatin1(Variable), destino},
                                         {QString::fromLatin1(Ajustes), test::registryDir()}};
    const QMap<QString, QByteArray> &suyos = Suyos;
    for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
        escribe(carpeta + u'/' + it.key(), it.value());
    const auto suyosIntactos = [&] {
        for (auto it = suyos.cbegin(); it != suyos.cend(); ++it)
            EXPECT_EQ(lee(carpeta + u'/' + it.key()), it.value()) << it.key().toStdString();
    };

    escribe(destino, "viejo");
    const QStringList pasos = test::PasosDeUnaVezEntera(Prueba, carpeta, entorno);
    ASSERT_EQ(lee(destino), Nuevo);
    ASSERT_FALSE(pasos.isEmpty());
    ASSERT_EQ(restos(carpeta, QStringLiteral("Informe.pdf")), QStringList());

    // The next write into that folder, or the next start.
    const struct {
        const char *despues;
        std::function<void()> hace;
    } siguientes[] = {
        {"la escritura siguiente",
         [&] { EXPECT_EQ(archive::EscribeEnDestino(carpeta + QStringLiteral("/Otro.pdf"), {}, "otro").toStdString(), ""); }},
        {"el arranque siguiente",
         [&] {
             const archive::RecuperacionArranque r = archive::RecuperaAlArrancar(test::programDir());
             EXPECT_TRUE(r.sigue);
             EXPECT_EQ(r.mensajes, QStringList());
         }},
    };
    int cortadas = 0;
    for (const auto &s : siguientes)
        for (int paso = 1; paso <= pasos.size(); ++paso) {
            SCOPED_TRACE(std::string(s.despues) + ", " + pasos[paso - 1].toStdString());
            escribe(destino, "viejo");
            QFile::remove(carpeta + QStringLiteral("/Otro.pdf"));
            ASSERT_TRUE(test::MataEnElPaso(Prueba, carpeta, paso, entorno));
            // Either the old file or the new one, whole.
            EXPECT_TRUE(lee(destino) == "viejo" || lee(destino) == Nuevo);
            if (lee(destino) == "viejo") {
                ++cortadas;
                EXPECT_EQ(restos(carpeta, QStringLiteral("Informe.pdf")).size(), 1) << "the cut one";
            }
            s.hace();
            EXPECT_EQ(restos(carpeta, QStringLiteral("Informe.pdf")), QStringList());
            EXPECT_EQ(restos(carpeta, QStringLiteral("Otro.pdf")), QStringList());
            suyosIntactos();
        }
    EXPECT_GT(cortadas, 0) << "some kill came before the new file was put in place";

    // A write held half way in another process, its new file beside the
    // name: the next write there leaves it, and it ends whole.
    escribe(destino, "viejo");
    test::Cortes media;
    media.carpeta = carpeta;
    media.paraEn = 1;
    media.senales = test::freshDir(QStringLiteral("senales"));
    const std::unique_ptr<QProcess> detenida = test::ArrancaYDetiene(Prueba, media, entorno);
    ASSERT_TRUE(detenida);
    ASSERT_EQ(restos(carpeta, QStringLiteral("Informe.pdf")).size(), 1);
    EXPECT_EQ(archive::EscribeEnDestino(carpeta + QStringLiteral("/Otro.pdf"), {}, "otro").toStdString(), "");
    const archive::RecuperacionArranque r = archive::RecuperaAlArrancar(test::programDir());
    EXPECT_TRUE(r.sigue);
    EXPECT_EQ(restos(carpeta, QStringLiteral("Informe.pdf")).size(), 1) << "a live write's file stays";
    test::Reanuda(*detenida, media);
    QByteArray salida;
    EXPECT_TRUE(test::Aprobada(*detenida, &salida)) << salida.toStdString();
    EXPECT_EQ(lee(destino), Nuevo);
    EXPECT_EQ(restos(carpeta, QStringLiteral("Informe.pdf")), QStringList());
    suyosIntactos();
    // Nor is any write left noted for a start to clear.
    EXPECT_EQ(RegistryStore().valueNames(Hive::CurrentUser, QStringLiteral("Software\\Kestrelon\\Torvex\\Escrituras")),
              QStringList());
}
