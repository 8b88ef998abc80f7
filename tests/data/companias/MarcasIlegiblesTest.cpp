/*
 * Puts the marks that a currency conversion or an import leaves behind into one unreadable state
 * after another, and expects the check made when a company is opened to refuse it with a given
 * message. The fixture makes a fresh installation with one company folder, points the session at
 * it and swaps the finishing of a cut run for a counter, so a test can see whether anything was
 * finished. The unreadable states come from tables of cases, whose functions write the marks at a
 * path once the previous case's remains are cleared. Readable marks and no marks are tested too,
 * as the contrast.
 */
#include "data/ModuloFichero.h"
#include "data/companias/FicherosDeHerramientas.h"
#include "platform/core/Sesion.h"
#include "platform/dao/DBEngine.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace torvex;
using namespace torvex::data;

namespace {

// The marks of a run to euros cut after its first file.
void marcasDeUnaConversionCortada(const QString &ruta)
{
    // One row stands for one converted file: the test of readable marks gets aEuros true and
    // convertidos 1 from this single 'E' row.
    CreaFicheroOError(ruta, EsquemaMarcasConversion(), dao::LangSpanish, [](const dao::DatabaseRef &db) {
        db->Execute(QStringLiteral("INSERT INTO %1 (Sentido, Fichero) VALUES (?, ?)").arg(TablaMarcasConversion),
                    dao::Params{QStringLiteral("E"), QStringLiteral("CLIENTES.MDB")});
    });
}

void escribe(const QString &ruta, const QByteArray &bytes, qint64 desde = 0)
{
    // ReadWrite creates a missing file but doesn't truncate an existing one, so the bytes
    // overwrite part of it and the rest stays. With no bytes on a new path the result is a file of
    // length 0.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(desde));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes the same row with sqlite directly instead of through CreaFicheroOError, so the file is a
// sound SQLite database holding this table and nothing else.
void sinCatalogo(const QString &ruta)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    // A failure here is only noted, not returned on, so that the connection is still closed below.
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE ConversionMoneda (Sentido TEXT, Fichero TEXT);"
                           "INSERT INTO ConversionMoneda VALUES ('E', 'CLIENTES.MDB');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

struct Caso {
    const char *estado;
    // Gets the full path of the marks and may leave a file, a folder or a link there.
    std::function<void(const QString &)> pon;
    // Runs the check under another effective user and expects the message that speaks of
    // permissions instead of the one about restoring a copy.
    bool otroUsuario = false;
};

class MarcasIlegibles : public ::testing::Test {
protected:
    void SetUp() override
    {
        instalacion_ = test::freshDir(QStringLiteral("instalacion"));
        carpeta_ = instalacion_ + QStringLiteral("/Empresa00001");
        ASSERT_TRUE(QDir().mkpath(carpeta_));
        sesion().CarpetaEmpresa = carpeta_ + QStringLiteral("/");
        sesion().EmpresaActiva = QStringLiteral("00001");
        // The empty text returned counts as a run finished without trouble, so the check then lets
        // the company open.
        FijaTerminaHerramientas([this](const HerramientaCortada &) {
            ++terminadas_;
            return QString();
        });
    }
    void TearDown() override
    {
        // The function set in SetUp holds this fixture's pointer, so it must be taken out before
        // the fixture is destroyed.
        FijaTerminaHerramientas({});
        QDir(instalacion_).removeRecursively();
    }
    // The check of the opening, by this user or by another one.
    QString compruebaComo(bool otroUsuario)
    {
        if (!otroUsuario)
            return CompruebaHerramientasCortadas();
        // Root reads a file whatever its mode, so the refusal only shows under another user. Only
        // the effective id changes, which is what lets the process go back to 0 afterwards. EXPECT
        // is used because ASSERT can't return from a function that gives a value, and the way back
        // must run in any case.
        EXPECT_EQ(::seteuid(65534), 0);
        const QString r = CompruebaHerramientasCortadas();
        EXPECT_EQ(::seteuid(0), 0);
        return r;
    }

    QString instalacion_, carpeta_;
    int terminadas_ = 0;
};

} // namespace

TEST_F(MarcasIlegibles, UnasMarcasQueNoSePuedenLeerSonLasDeUnaConversionCortada)
{
    const QString mensaje = QStringLiteral(
        "La conversión de los importes de la empresa 00001 pudo quedar sin terminar: sus marcas (CONVERSION "
        "MONEDAS.MDB, en la carpeta de la empresa) no se pueden leer, no se sabe qué ficheros están convertidos y "
        "cuáles no, y la empresa no se abre así. Restaure con SULVANE la copia de seguridad de la empresa hecha antes "
        "de la conversión, repita la conversión en TorVex y vuelva después a este programa. No se ha abierto la "
        "empresa.");
    const QString ajena = QStringLiteral(
        "La conversión de los importes de la empresa 00001 pudo quedar sin terminar: sus marcas (CONVERSION "
        "MONEDAS.MDB, en la carpeta de la empresa) no se pueden leer con este usuario, no se sabe qué ficheros están "
        "convertidos y cuáles no, y la empresa no se abre así. Ábrala en TorVex con el usuario que hizo la "
        "conversión, que la termina antes de nada, o pida a quien administra el equipo que dé a este usuario permiso "
        "para leer ese fichero, y vuelva después a este programa. No se ha abierto la empresa.");
    const Caso casos[] = {
        {"dañadas", [](const QString &r) {
             marcasDeUnaConversionCortada(r);
             // Overwrites bytes 1024 to 5119, so SQLite's header, the first 100 bytes, stays whole
             // and the damage lies further in.
             escribe(r, QByteArray(4096, 'x'), 1024);
         }},
        {"vacías", [](const QString &r) { escribe(r, {}); }},
        {"con la cabecera rota", [](const QString &r) {
             marcasDeUnaConversionCortada(r);
             // Only the 16 bytes that identify a SQLite file are lost; the tables after them are
             // intact.
             escribe(r, QByteArray(16, 'x'));
         }},
        {"de otra tabla", [](const QString &r) {
             CreaFicheroOError(r, {{QStringLiteral("Otra"), {{QStringLiteral("Fichero"), dao::FieldType::Text, 0}}, {}}});
         }},
        {"sin catálogo", sinCatalogo},
        {"una carpeta", [](const QString &r) { ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/dentro"))); }},
        {"un enlace roto", [this](const QString &r) {
             // QFile::exists follows links and says false for this one, yet the case expects a
             // refusal: a broken link is not the same as having no marks.
             ASSERT_TRUE(QFile::link(carpeta_ + QStringLiteral("/no-esta.MDB"), r));
         }},
        {"de otro usuario", [this](const QString &r) {
             marcasDeUnaConversionCortada(r);
             ASSERT_EQ(::chmod(QFile::encodeName(r).constData(), 0600), 0);
             // The folder is open to everybody, so what stops the other user is the 0600 of the
             // marks file itself.
             ASSERT_EQ(::chmod(QFile::encodeName(carpeta_).constData(), 0777), 0);
             test::DejaPasarHasta(carpeta_);
         }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        if (c.otroUsuario && ::geteuid() != 0)
            continue; // needs root to read as another user
        // The whole folder goes, since a case may have left a file, a folder or a link under the
        // name of the marks.
        QDir(carpeta_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(carpeta_));
        const QString ruta = carpeta_ + QStringLiteral("/") + NombreMarcasConversion;
        c.pon(ruta);
        terminadas_ = 0;
        EXPECT_EQ(compruebaComo(c.otroUsuario).toStdString(), (c.otroUsuario ? ajena : mensaje).toStdString());
        // Nothing is finished from marks nobody can read.
        EXPECT_EQ(terminadas_, 0);
    }
}

TEST_F(MarcasIlegibles, UnaConversionCortadaLegibleSeTerminaYSinMarcasNoHayNada)
{
    EXPECT_EQ(CompruebaHerramientasCortadas().toStdString(), "");
    EXPECT_EQ(terminadas_, 0);
    marcasDeUnaConversionCortada(carpeta_ + QStringLiteral("/") + NombreMarcasConversion);
    // Only looks: the count of 1 at the end belongs to the check below, so this call has finished
    // nothing.
    const std::optional<HerramientaCortada> h = HerramientaCortadaEn(carpeta_);
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->ilegible);
    EXPECT_TRUE(h->aEuros);
    EXPECT_EQ(h->convertidos, 1);
    EXPECT_EQ(CompruebaHerramientasCortadas().toStdString(), "");
    EXPECT_EQ(terminadas_, 1);
}

TEST_F(MarcasIlegibles, LaMarcaDelImportadorQueNoSePuedeLeerTambienCierraLaEmpresa)
{
    // This mark lies in the installation's folder, one level above the company's, but is found
    // from the company's folder.
    const QString ruta = instalacion_ + QStringLiteral("/") + NombreMarcaImportacion;
    const Caso casos[] = {
        {"vacía", [](const QString &r) { escribe(r, {}); }},
        {"con la cabecera rota", [](const QString &r) { escribe(r, QByteArray(100, 'x')); }},
        {"una carpeta", [](const QString &r) { ASSERT_TRUE(QDir().mkpath(r)); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        // A case leaves either a file or a folder, and each of these two calls removes just one
        // kind, so their results are not looked at.
        QDir(ruta).removeRecursively();
        QFile::remove(ruta);
        c.pon(ruta);
        const std::optional<HerramientaCortada> h = HerramientaCortadaEn(carpeta_);
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->importacion);
        EXPECT_FALSE(h->enCurso);
        // Only the beginning of the message is compared; whatever follows it is free to change
        // without breaking this test.
        EXPECT_TRUE(CompruebaHerramientasCortadas().startsWith(
            QStringLiteral("La importación de los datos de una versión anterior de Torvex en la instalación de la "
                           "empresa 00001 quedó sin terminar")));
    }
}
