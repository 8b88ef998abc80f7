/*
 * Exercises an archive library through real zip files on disk: what Escribe packs is read back
 * with Lista, Comprueba and Extrae. The tests of good archives compare contents and names; the
 * others build damaged, oversized or misleading archives, by hand where Escribe would not produce
 * them, and check both the error text and the state of the disk afterwards. Each test works in
 * folders obtained from test::freshDir, so the listings made with ficheros can be compared
 * exactly. Optional behaviour of an extraction (renaming, questions, free space, first-byte
 * checks, progress) is passed in an Extraccion, whose callbacks also record what happened.
 */
#include "platform/archive/Archivo.h"

#include "Ficheros.h"
#include "support/ProgramaExterno.h"
#include "support/TestEnv.h"
#include "support/ZipAMano.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace torvex;
using namespace torvex::archive;

using torvex::test::escribe;
using torvex::test::ficheros;
using torvex::test::lee;
using torvex::test::zipAMano;

namespace {

// Round trip of one entry taken from a disk file and one given as bytes in memory. The second has
// a non-ASCII name, so name encoding is tested along with the data.
TEST(Archivo, LoEscritoSeLeeIgualYOtroProgramaLoAcepta)
{
    const QString dir = test::freshDir("zip");
    QByteArray grande(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char((i * 7919) >> 3);
    escribe(dir + "/origen/Clientes.mdb", grande);
    const QString zip = dir + "/copia.zip";
    QList<qint64> avance;
    // An Origen is a name in the archive, then a path or, with the path empty, the content itself.
    // The progress callback has to return true for the writing to go on.
    ASSERT_TRUE(Escribe(zip,
                        {{"00001/Clientes.mdb", dir + "/origen/Clientes.mdb", {}},
                         {"Léame ñ.txt", {}, "copia de seguridad\n"}},
                        6, [&](qint64 hecho, qint64) { avance << hecho; return true; }));
    // The archive is built under a .part name; after a success no such file may remain beside it.
    EXPECT_FALSE(QFile::exists(zip + ".part"));
    // Progress counts uncompressed bytes over all entries: 3145745 from the large file plus the 19
    // of "copia de seguridad\n", so the last call reports 3145764.
    EXPECT_EQ(avance.last(), grande.size() + 19);
    EXPECT_TRUE(Comprueba(zip));

    QList<EntradaZip> entradas;
    ASSERT_TRUE(Lista(zip, &entradas));
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas[0].nombre, "00001/Clientes.mdb");
    EXPECT_EQ(entradas[0].tamano, grande.size());
    EXPECT_EQ(entradas[1].nombre, QString::fromUtf8("Léame ñ.txt"));

    QStringList escritos;
    ASSERT_TRUE(Extrae(zip, dir + "/destino", {}, &escritos));
    EXPECT_EQ(lee(dir + "/destino/00001/Clientes.mdb"), grande);
    EXPECT_EQ(lee(dir + "/destino/" + QString::fromUtf8("Léame ñ.txt")), "copia de seguridad\n");
    EXPECT_EQ(escritos.size(), 2);

    // An independent reader catches an archive that only its own writer understands. Where unzip
    // is not installed this part is skipped and the test still counts.
    if (!test::ProgramaExterno("unzip").isEmpty()) {
        const test::SalidaExterna s = test::EjecutaExterno("unzip", {"-t", zip}, dir);
        EXPECT_TRUE(s.ok()) << s.informe();
    }
}

// The names cover parent steps at the start and in the middle, absolute paths, a drive letter and
// backslash forms, which count as separators too even though this system would take them as plain
// characters. The last case is an entry stored as a symbolic link.
TEST(Archivo, UnaEntradaQueSaleDeSuCarpetaRechazaElArchivoEntero)
{
    const struct {
        const char *nombre;
        bool enlace;
    } malas[] = {
        {"../fuera.txt", false},  {"a/../../fuera.txt", false}, {"/tmp/fuera.txt", false},
        {"C:/fuera.txt", false},  {"\\\\servidor\\fuera.txt", false}, {"a\\..\\..\\fuera.txt", false},
        {"enlace", true},
    };
    for (const auto &m : malas) {
        SCOPED_TRACE(m.nombre);
        const QString dir = test::freshDir("malo");
        const QString zip = dir + "/malo.zip";
        // The good entry comes first on purpose: an extraction that validated each name just
        // before writing it would already have left bien.txt behind. For the link entry the text
        // is the link's target; for the others it is ordinary content.
        zipAMano(zip, {{"bien.txt", "bien", false}, {QString::fromUtf8(m.nombre), "/etc/passwd", m.enlace}});
        const Resultado r = Extrae(zip, dir + "/destino");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(ficheros(dir), QStringList{"malo.zip"}) << "nothing written, not even the good entry";
    }
    // /tmp is shared, so a fuera.txt there may belong to something else. Only one holding exactly
    // the text packed above counts as a failure.
    EXPECT_FALSE(QFile::exists("/tmp/fuera.txt") && lee("/tmp/fuera.txt") == "/etc/passwd");
}

// The entry's name is harmless as text; what leads out is a link already on disk. Checking names
// alone would let datos/x.txt be written into fuera, so the existing folders on the way have to be
// examined as well.
TEST(Archivo, UnaCarpetaDelDestinoQueEsUnEnlaceNoLlevaFuera)
{
    const QString dir = test::freshDir("enlace");
    QDir().mkpath(dir + "/destino");
    QDir().mkpath(dir + "/fuera");
    ASSERT_TRUE(QFile::link(dir + "/fuera", dir + "/destino/datos"));
    const QString zip = dir + "/a.zip";
    zipAMano(zip, {{"datos/x.txt", "x", false}});
    EXPECT_FALSE(Extrae(zip, dir + "/destino").ok);
    EXPECT_EQ(ficheros(dir + "/fuera"), QStringList());
}

// Covers two ways of ending badly: corrupt data, which neither the check nor the extraction may
// accept, and a cancelled write, which may not cost the user the earlier archive.
TEST(Archivo, UnArchivoDanadoOCanceladoNoSeDaPorBueno)
{
    const QString dir = test::freshDir("danado");
    const QString zip = dir + "/a.zip";
    ASSERT_TRUE(Escribe(zip, {{"a.txt", {}, QByteArray(100000, 'a')}}, 9));
    QByteArray bytes = lee(zip);
    // A flipped byte in the compressed data: its checksum no longer agrees.
    bytes[60] = char(bytes[60] ^ 0x55);
    escribe(dir + "/roto.zip", bytes);
    EXPECT_FALSE(Comprueba(dir + "/roto.zip").ok);
    EXPECT_FALSE(Extrae(dir + "/roto.zip", dir + "/destino").ok);
    EXPECT_FALSE(QFile::exists(dir + "/destino/a.txt"));
    // The temporary must go too, or a half-inflated file would stay beside the real ones.
    EXPECT_FALSE(QFile::exists(dir + "/destino/a.txt.part"));

    // A cancelled backup leaves the archive that was there.
    const Resultado r = Escribe(zip, {{"b.txt", {}, "b"}}, 6, [](qint64, qint64) { return false; });
    // Returning false from the progress callback is what cancels, and it is reported as a failure
    // with a text of its own.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Cancelado por el usuario.");
    EXPECT_TRUE(Comprueba(zip));
    QList<EntradaZip> e;
    ASSERT_TRUE(Lista(zip, &e));
    // The entry is still a.txt and not b.txt, so the old archive was not replaced.
    EXPECT_EQ(e.first().nombre, "a.txt");
}

} // namespace

namespace {

// Checks that an archive comment survives with its accents and line break, and that an entry can
// be taken from another archive.
TEST(Archivo, ComentarioNivelCeroYEntradasDeOtroArchivo)
{
    const QString dir = test::freshDir(QStringLiteral("otro"));
    const QString viejo = dir + QStringLiteral("/viejo.zip"), nuevo = dir + QStringLiteral("/nuevo.zip");
    ASSERT_TRUE(Escribe(viejo, {Origen{"a/uno.txt", {}, QByteArray(5000, 'x')}}, 9, {}, QStringLiteral("Peña\r\nsegunda")));
    QString comentario;
    ASSERT_TRUE(Comentario(viejo, &comentario));
    EXPECT_EQ(comentario, QStringLiteral("Peña\r\nsegunda"));
    // The fourth member of Origen names an archive to take the entry from, looked up here under
    // the same name, a/uno.txt. Path and content stay empty.
    ASSERT_TRUE(Escribe(nuevo, {Origen{"a/uno.txt", {}, {}, viejo}, Origen{"dos.txt", {}, "dos"}}, 0));
    ASSERT_TRUE(Comprueba(nuevo));
    // QuaZip is used directly because the storage method is needed here. Method 0 means stored:
    // the entry taken from viejo was deflated at level 9, so finding 0 shows that it was not
    // carried over in its compressed form.
    QuaZip z(nuevo);
    ASSERT_TRUE(z.open(QuaZip::mdUnzip));
    for (bool hay = z.goToFirstFile(); hay; hay = z.goToNextFile()) {
        QuaZipFileInfo64 info;
        z.getCurrentFileInfo(&info);
        EXPECT_EQ(info.method, 0) << "level 0 stores";
    }
    z.close();
    const QString fuera = test::freshDir(QStringLiteral("extraido"));
    ASSERT_TRUE(Extrae(nuevo, fuera));
    EXPECT_EQ(lee(fuera + "/a/uno.txt"), QByteArray(5000, 'x'));
}

// Extraction to other names, with a question for each file already there: the first answer keeps
// the file, the second cancels everything.
TEST(Archivo, ExtraccionConOtrosNombresYPreguntaSiYaExiste)
{
    const QString dir = test::freshDir(QStringLiteral("nombres"));
    const QString zip = dir + QStringLiteral("/a.zip");
    ASSERT_TRUE(Escribe(zip, {Origen{"x/uno.txt", {}, "nuevo1"}, Origen{"x/dos.txt", {}, "nuevo2"}}));
    const QString destino = test::freshDir(QStringLiteral("destino"));
    escribe(destino + "/y/uno.txt", "viejo1");
    escribe(destino + "/y/dos.txt", "viejo2");
    Extraccion como;
    // The question and the writing work on the name returned here: x/uno.txt becomes y/uno.txt,
    // which exists in the target.
    como.destinoDe = [](const EntradaZip &e) { return QStringLiteral("y/") + QFileInfo(e.nombre).fileName(); };
    QStringList preguntados;
    como.siExiste = [&](const QString &ruta) {
        preguntados << QFileInfo(ruta).fileName();
        // The current file is added before the answer is chosen, so the size is 1 on the first
        // question (keep) and 2 on the second (cancel).
        return preguntados.size() == 1 ? SiExiste::Conserva : SiExiste::Cancela;
    };
    bool cancelado = false;
    como.cancelado = &cancelado;
    EXPECT_FALSE(Extrae(zip, destino, como));
    EXPECT_TRUE(cancelado);
    // Questions come in the order of the archive, and cancelling on the second leaves both old
    // files as they were.
    EXPECT_EQ(preguntados, (QStringList{"uno.txt", "dos.txt"}));
    EXPECT_EQ(lee(destino + "/y/uno.txt"), "viejo1");
    EXPECT_EQ(lee(destino + "/y/dos.txt"), "viejo2");
    como.siExiste = {};
    // A name made by the callback gets the same scrutiny as one stored in the archive:
    // ../x/uno.txt leaves the target and is refused.
    como.destinoDe = [](const EntradaZip &e) { return QStringLiteral("../") + e.nombre; };
    EXPECT_FALSE(Extrae(zip, destino, como));
    // The variable was left true by the run above and the test does not reset it, so Extrae has to
    // clear it. This separates a refusal from a cancellation by the user.
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(ficheros(destino), (QStringList{"y/dos.txt", "y/uno.txt"}));
}

} // namespace

namespace {

// The uncompressed size an archive declares for its entries, rewritten in
// both headers as a crafted archive would have it.
QByteArray conTamanoDeclarado(QByteArray zip, quint32 tamano)
{
    // Writes the size, lowest byte first, at a fixed distance from every occurrence of a header
    // signature. With 1000, which is 0x3E8, the four bytes become E8 03 00 00. All matches are
    // patched, so several entries would all declare the same size.
    const auto pon = [&zip, tamano](const QByteArray &firma, int desplazamiento) {
        for (qsizetype en = zip.indexOf(firma); en >= 0; en = zip.indexOf(firma, en + 4))
            for (int b = 0; b < 4; ++b)
                zip[en + desplazamiento + b] = char((tamano >> (8 * b)) & 0xff);
    };
    // In the zip format the uncompressed size sits 22 bytes into a local header but 24 into a
    // central directory one, which has an extra version field. Both are changed so that the two
    // copies agree.
    pon(QByteArray("PK\x03\x04", 4), 22);
    pon(QByteArray("PK\x01\x02", 4), 24);
    return zip;
}

// Links planted inside the target beforehand, either as the temporary name an entry will use or as
// a folder on its way. Each must make the extraction fail, with the file outside unchanged and the
// link itself left alone.
TEST(Archivo, UnEnlacePuestoEnElCaminoHaceFallarLaExtraccionSinEscribirFuera)
{
    const struct {
        const char *caso;
        const char *entrada;
        const char *enlace;  // below the target
        const char *apunta;  // below the test folder
    } casos[] = {
        {"temporal de la entrada", "A.MDB", "A.MDB.part", "fuera/x"},
        {"temporal en una subcarpeta", "Empresa00001/B.MDB", "Empresa00001/B.MDB.part", "fuera/x"},
        {"carpeta que lleva fuera", "datos/sub/C.MDB", "datos", "fuera"},
        {"carpeta más adentro", "Empresa00001/sub/D.MDB", "Empresa00001/sub", "fuera"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString dir = test::freshDir("plantado");
        escribe(dir + "/fuera/x", "de otro");
        // The subfolder must exist before the link is made, as two of the cases plant theirs
        // inside it.
        QDir().mkpath(dir + "/destino/Empresa00001");
        ASSERT_TRUE(QFile::link(dir + "/" + c.apunta, dir + "/destino/" + c.enlace));
        const QString zip = dir + "/a.zip";
        ASSERT_TRUE(Escribe(zip, {{c.entrada, {}, "nuevo"}}));
        const Resultado r = Extrae(zip, dir + "/destino");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        // In the folder cases, creating sub or the file through the link would show up here.
        EXPECT_EQ(ficheros(dir + "/fuera"), QStringList{"x"}) << "no folder or file made outside";
        EXPECT_EQ(lee(dir + "/fuera/x"), "de otro");
        // If the planted temporary were written through and then renamed into place, A.MDB itself
        // would end up as a link to fuera/x.
        EXPECT_FALSE(QFileInfo(dir + "/destino/" + c.entrada).isSymLink());
        EXPECT_TRUE(QFileInfo(dir + "/destino/" + c.enlace).isSymLink()) << "what was planted stays";
    }
    // A regular leftover of a cut run is no obstacle.
    const QString dir = test::freshDir("resto");
    escribe(dir + "/destino/A.MDB.part", "a medias");
    ASSERT_TRUE(Escribe(dir + "/a.zip", {{"A.MDB", {}, "nuevo"}}));
    EXPECT_TRUE(Extrae(dir + "/a.zip", dir + "/destino"));
    // The leftover .part was an ordinary file, so it is replaced and then renamed; only the
    // finished file remains.
    EXPECT_EQ(ficheros(dir + "/destino"), QStringList{"A.MDB"});
}

// The same rule on the writing side. The previous backup must also survive, since the failure
// comes before anything takes its place.
TEST(Archivo, LaCopiaNoEscribeATravesDeUnEnlaceEnSuTemporal)
{
    const QString dir = test::freshDir("copiaplantada");
    escribe(dir + "/fuera", "de otro");
    escribe(dir + "/COPIA.QVK", "copia anterior");
    ASSERT_TRUE(QFile::link(dir + "/fuera", dir + "/COPIA.QVK.part"));
    const Resultado r = Escribe(dir + "/COPIA.QVK", {{"a.txt", {}, "a"}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("enlace")) << r.error.toStdString();
    EXPECT_EQ(lee(dir + "/fuera"), "de otro");
    EXPECT_EQ(lee(dir + "/COPIA.QVK"), "copia anterior");
}

// Refusals that must leave the target empty. Repeated names are compared without regard to case
// and need not be neighbours, and the message quotes the later spelling. For room there are two
// texts: 3 MB against 2 simply do not fit, while 3 against 35 fit but would leave 32, under the 64
// that must stay free.
TEST(Archivo, NombresRepetidosYTamanosSinSitioSeRechazanAntesDeEscribir)
{
    const QByteArray ceros(1024 * 1024, '\0');
    const struct {
        const char *caso;
        QList<std::tuple<QString, QByteArray, bool>> entradas;
        qint64 libre; // -1: the file system's own answer
        quint32 declarado; // 0: as written
        const char *error;
    } casos[] = {
        {"el mismo nombre dos veces", {{"a.txt", "uno", false}, {"b.txt", "b", false}, {"a.txt", "dos", false}}, -1, 0,
         "«a.txt» está más de una vez en el archivo; el archivo no se extrae."},
        {"el mismo nombre en otras letras", {{"Datos/A.MDB", "uno", false}, {"datos/a.mdb", "dos", false}}, -1, 0,
         "«datos/a.mdb» está más de una vez en el archivo; el archivo no se extrae."},
        {"más de lo que cabe", {{"a.txt", QByteArray(3 * 1024 * 1024, 'a'), false}}, 2 * 1024 * 1024, 0,
         "No hay sitio en %1 para extraer el archivo: necesita 3 MB y quedan 2 MB."},
        {"más bytes de los que declara", {{"a.txt", ceros, false}}, -1, 1000, "La entrada a.txt del archivo está dañada."},
        {"cabe pero no deja el margen", {{"a.txt", QByteArray(3 * 1024 * 1024, 'a'), false}}, 35 * 1024 * 1024, 0,
         "No hay sitio en %1 para extraer el archivo: necesita 3 MB y quedan 35 MB, de los que 64 MB han de quedar "
         "libres para que los demás puestos puedan seguir grabando."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString dir = test::freshDir("rechazo");
        const QString zip = dir + "/a.zip";
        zipAMano(zip, c.entradas);
        // Only the declared size is lowered, to 1000; the data still inflates to 1048576 bytes.
        // The extraction has to stop at the declared figure and report damage.
        if (c.declarado)
            escribe(zip, conTamanoDeclarado(lee(zip), c.declarado));
        Extraccion como;
        // Replaces the real free space of the disk, so that the cases do not depend on the machine
        // running them.
        if (c.libre >= 0)
            como.espacioLibre = [&c](const QString &) { return c.libre; };
        qint64 maximo = 0;
        como.progreso = [&maximo](qint64 hecho, qint64) {
            // Keeps the highest count seen, not the last, so that an overrun is noticed even if a
            // later call reported less.
            maximo = std::max(maximo, hecho);
            return true;
        };
        // The target is made first because canonicalFilePath returns an empty string for a path
        // that does not exist, and the expected message needs the full path. As it was there
        // before, the extraction must leave it.
        QDir().mkpath(dir + "/destino");
        const Resultado r = Extrae(zip, dir + "/destino", como);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QString::fromUtf8(c.error).arg(QFileInfo(dir + "/destino").canonicalFilePath()));
        EXPECT_EQ(ficheros(dir + "/destino"), QStringList()) << "nothing written, nothing left";
        if (c.declarado) {
            EXPECT_LE(maximo, c.declarado) << "never written past the declared size";
        }
    }
}

} // namespace

namespace {

// Bytes a deflate stream cannot shrink much: a flipped byte anywhere in
// them spoils the entry.
QByteArray revueltos(int n)
{
    QByteArray b(n, '\0');
    // The shift binds tighter than the exclusive or, so this mixes (i * 7919) >> 3 with i * 31.
    // The result is the same on every run.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7919) >> 3 ^ i * 31);
    return b;
}

// A damaged entry between good ones, over a folder that already holds one
// of the files: nothing is written, nothing replaced, no folder made.
TEST(Archivo, UnaEntradaDanadaEnMedioNoDejaNadaEscrito)
{
    const QString dir = test::freshDir("mitad");
    const QString zip = dir + "/a.zip";
    ASSERT_TRUE(Escribe(zip, {{"Empresa00001/A.MDB", {}, revueltos(40000)},
                              {"B.MDB", {}, "nuevo B"},
                              {"Empresa00002/C.MDB", {}, revueltos(40000)},
                              {"D.MDB", {}, "nuevo D"}},
                        9));
    QByteArray bytes = lee(zip);
    // The first occurrence of the name is in the entry's local header, ahead of the central
    // directory. The name is 18 characters long, so adding 18 steps past it and 1000 more lands in
    // the compressed data.
    const qsizetype c = bytes.indexOf("Empresa00002/C.MDB") + 18 + 1000; // well inside C's data
    bytes[c] = char(bytes[c] ^ 0x55);
    escribe(zip, bytes);
    escribe(dir + "/destino/B.MDB", "viejo B");
    for (const bool conExtraccion : {false, true}) {
        SCOPED_TRACE(conExtraccion ? "asking about the files there" : "plain");
        Extraccion como;
        if (conExtraccion)
            como.siExiste = [](const QString &) { return SiExiste::Reemplaza; };
        QStringList escritos;
        como.escritos = &escritos;
        const Resultado r = Extrae(zip, dir + "/destino/dentro", como);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "La entrada Empresa00002/C.MDB del archivo está dañada.");
        EXPECT_TRUE(escritos.isEmpty());
        // The folder dentro did not exist before the call, so a failed extraction must remove it
        // again, unlike a target that was already there.
        EXPECT_FALSE(QFileInfo::exists(dir + "/destino/dentro")) << "the target made for it goes too";
        EXPECT_FALSE(Extrae(zip, dir + "/destino").ok);
        EXPECT_EQ(ficheros(dir + "/destino"), QStringList{"B.MDB"});
        EXPECT_EQ(lee(dir + "/destino/B.MDB"), "viejo B");
        // Hidden names and folders are listed as well, so an empty Empresa00001 or a hidden
        // working folder left behind would be seen.
        EXPECT_EQ(QDir(dir + "/destino").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"B.MDB"});
    }
    // Whole, it replaces what was there.
    ASSERT_TRUE(Escribe(zip, {{"B.MDB", {}, "nuevo B"}, {"Empresa00001/E.MDB", {}, "nuevo E"}}));
    // With no siExiste given, existing files are replaced without asking.
    ASSERT_TRUE(Extrae(zip, dir + "/destino"));
    EXPECT_EQ(ficheros(dir + "/destino"), (QStringList{"B.MDB", "Empresa00001/E.MDB"}));
    EXPECT_EQ(lee(dir + "/destino/B.MDB"), "nuevo B");
}

// CEROS.MDB, `megas` megabytes of zeros at the highest level, its size
// declared truly; then, when given, a list of sizes as the suite's own.
void bombaDeCeros(const QString &zip, int megas, const QByteArray &lista = {})
{
    // The ASSERT macros return only from this helper, not from the test that called it, and they
    // need a function returning void.
    QuaZip z(zip);
    z.setZip64Enabled(true);
    ASSERT_TRUE(z.open(QuaZip::mdCreate));
    QuaZipFile f(&z);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo("CEROS.MDB"), nullptr, 0, Z_DEFLATED, 9));
    const QByteArray mega(1024 * 1024, '\0');
    // One block is written repeatedly, so a gigabyte entry never needs a gigabyte of memory.
    for (int i = 0; i < megas; ++i)
        ASSERT_EQ(f.write(mega), mega.size());
    // QuaZip allows one open entry per archive, so this one must be closed before the list is
    // started.
    f.close();
    if (!lista.isEmpty()) {
        QuaZipFile l(&z);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly, QuaZipNewInfo(EntradaListaPropia), nullptr, 0, Z_DEFLATED, 9));
        l.write(lista);
        l.close();
    }
    z.close();
}

// A gigabyte of zeros deflated into about a megabyte, its size declared
// truly: far past what a backup's databases ever deflate to, so it is
// refused before a byte is inflated, by the check and by the extraction.
TEST(Archivo, UnaBombaDeDescompresionSeRechazaAntesDeInflarla)
{
    const QString dir = test::freshDir("bomba");
    const QString zip = dir + "/bomba.zip";
    bombaDeCeros(zip, 1024);
    QList<EntradaZip> entradas;
    ASSERT_TRUE(Lista(zip, &entradas));
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas[0].tamano, qint64(1) << 30);
    // Confirms that the sample really exceeds the limit: about 1 MB compressed, times the 200
    // quoted in the message, is some 200 MB, far from the 1024 declared.
    EXPECT_LT(entradas[0].comprimido * RazonInflado + HolguraInflado, entradas[0].tamano) << "a bomb by the bound";
    const QString dice = QStringLiteral("La entrada CEROS.MDB del archivo dice ocupar 1073741824 bytes descomprimida, más de "
                                        "200 veces lo que ocupa comprimida: no es una copia verdadera.");
    EXPECT_EQ(Comprueba(zip).error, dice);
    Extraccion como;
    qint64 inflados = 0;
    como.progreso = [&inflados](qint64 hecho, qint64) {
        inflados = hecho;
        return true;
    };
    const Resultado r = Extrae(zip, dir + "/destino", como);
    EXPECT_EQ(r.error, dice);
    // Progress never moved from zero, so the refusal came from the declared sizes alone.
    EXPECT_EQ(inflados, 0);
    EXPECT_FALSE(QFileInfo::exists(dir + "/destino"));
    EXPECT_EQ(ficheros(dir), QStringList{"bomba.zip"});
}

} // namespace

namespace {

// A database holding a flat picture deflates far past the bound of an
// archive without a list. The suite's own archive records its sizes, so it
// checks and restores whole; without the list the same bytes are refused.
TEST(Archivo, LoQueComprimeMuchoSeRestauraPorLaListaDelPropioArchivo)
{
    const QString dir = test::freshDir("lista");
    QByteArray plano(16 * 1024 * 1024, char(0xF0));
    const QByteArray cabecera("BM cabecera de la imagen, luego un solo color");
    plano.replace(0, cabecera.size(), cabecera);
    escribe(dir + "/origen/IMAGENES.MDB", plano);
    const QList<Origen> origenes{{"Empresa00001/IMAGENES.MDB", dir + "/origen/IMAGENES.MDB", {}},
                                 {"Empresa00001/Clientes.mdb", {}, "clientes"}};
    const QString sinLista = dir + "/sin.zip", conLista = dir + "/con.zip";
    ASSERT_TRUE(Escribe(sinLista, origenes, 9));
    // The last argument adds the list of sizes; otherwise both archives are made from the same
    // sources at the same level.
    ASSERT_TRUE(Escribe(conLista, origenes, 9, {}, {}, {}, true));

    QList<EntradaZip> entradas;
    ASSERT_TRUE(Lista(conLista, &entradas));
    ASSERT_EQ(entradas.size(), 2) << "the list is no entry of the backup";
    EXPECT_GT(entradas[0].tamano, entradas[0].comprimido * RazonInflado + HolguraInflado) << "past the old bound";
    EXPECT_EQ(Comprueba(sinLista).error.toStdString(),
              "La entrada Empresa00001/IMAGENES.MDB del archivo dice ocupar 16777216 bytes descomprimida, "
              "más de 200 veces lo que ocupa comprimida: no es una copia verdadera.");
    EXPECT_TRUE(Comprueba(conLista)) << Comprueba(conLista).error.toStdString();
    QStringList escritos;
    ASSERT_TRUE(Extrae(conLista, dir + "/destino", {}, &escritos));
    EXPECT_EQ(ficheros(dir + "/destino"), (QStringList{"Empresa00001/Clientes.mdb", "Empresa00001/IMAGENES.MDB"}));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 16 MB buffers on a mismatch.
    EXPECT_TRUE(lee(dir + "/destino/Empresa00001/IMAGENES.MDB") == plano);
    // An entry of the user's with the list's name could be mistaken for the list, so Escribe
    // refuses it.
    EXPECT_EQ(Escribe(dir + "/otro.zip", {{EntradaListaPropia, {}, "x"}}).error,
              QStringLiteral("«.tamanos-torvex» es un nombre reservado del archivo."));
}

// A list that is not the suite's own does not open the door to a bomb: it
// must agree with the sizes the archive declares, name only entries that
// are there, and the free space of the target still bounds what it lists.
TEST(Archivo, UnaListaQueNoCuadraOQueNoCabeSeRechaza)
{
    // Each line of a list is a size, a tab and a name. The entry really inflates to 64 MB, or
    // 67108864 bytes, so a list saying 1000 contradicts the archive, while the last case agrees in
    // full and is stopped only by the 32 MB free. A null extraction text means that only the check
    // is tested.
    const struct {
        const char *caso;
        QByteArray lista;
        qint64 libre; // -1: the file system's own answer
        const char *comprobacion; // Comprueba's answer, "" when good
        const char *extraccion;   // Extrae's; %1 the target
    } casos[] = {
        {"dice otro tamaño", "1000\tCEROS.MDB\n", -1,
         "La entrada CEROS.MDB del archivo no ocupa lo que dice la lista del propio archivo: está dañada.",
         "La entrada CEROS.MDB del archivo no ocupa lo que dice la lista del propio archivo: está dañada."},
        {"nombra una entrada que falta", "67108864\tCEROS.MDB\n5\tOTRA.MDB\n", 1LL << 40,
         "Falta la entrada OTRA.MDB en el archivo.", nullptr},
        {"no es una lista", "muchos\tCEROS.MDB\n", -1, "La lista de tamaños del archivo está dañada.",
         "La lista de tamaños del archivo está dañada."},
        {"cuadra pero no cabe", "67108864\tCEROS.MDB\n", 32LL << 20, "",
         "No hay sitio en %1 para extraer el archivo: necesita 64 MB y quedan 32 MB."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString dir = test::freshDir("listaajena");
        const QString zip = dir + "/bomba.zip";
        bombaDeCeros(zip, 64, c.lista);
        EXPECT_EQ(Comprueba(zip).error.toStdString(), c.comprobacion);
        if (!c.extraccion)
            continue;
        Extraccion como;
        if (c.libre >= 0)
            como.espacioLibre = [&c](const QString &) { return c.libre; };
        QDir().mkpath(dir + "/destino");
        EXPECT_EQ(Extrae(zip, dir + "/destino", como).error.toStdString(),
                  QString::fromUtf8(c.extraccion)
                      .replace(QStringLiteral("%1"), QFileInfo(dir + "/destino").canonicalFilePath())
                      .toStdString());
        EXPECT_EQ(ficheros(dir + "/destino"), QStringList());
    }
}

} // namespace

namespace {

// Bounded by the room of its target alone, an archive without a list whose
// entry deflates past the ratio (a database holding a flat picture) checks
// and extracts when it fits that room with its margin, and is refused
// saying so when it does not. Whatever the sizes say, an entry whose first
// bytes are not what it should be is refused before a byte is written: a
// list may be anybody's, and zeros declared truly pass every size check.
TEST(Archivo, PorElSitioQueQuedaLoQueComprimeMuchoSeExtraeYLoQueNoEsLoQueDiceNo)
{
    // The explicit length keeps the zero byte that ends the signature; built from the literal
    // alone, the array would stop at 15 bytes.
    const QByteArray sqlite("SQLite format 3\0", 16);
    // Receives an entry and its first bytes. An empty answer accepts the entry; any other text
    // becomes the error of the extraction.
    const auto esBase = [&sqlite](const EntradaZip &e, const QByteArray &inicio) {
        return inicio.startsWith(sqlite) ? QString() : QStringLiteral("%1 no es una base de datos.").arg(e.nombre);
    };
    enum class Entrada { Plana, Ceros, Revuelta }; // a flat picture without a list, a bomb of zeros with one,
                                                  // bytes that hardly deflate
    const struct {
        const char *caso;
        Entrada entrada;
        qint64 libre;  // the free space of the target
        const char *comprobacion, *extraccion; // "" when good
    } casos[] = {
        {"sin lista, cabe", Entrada::Plana, qint64(1) << 30, "", ""},
        {"sin lista, no deja el margen", Entrada::Plana, qint64(70) << 20,
         "La entrada IMAGENES.MDB del archivo dice ocupar 16 MB descomprimida, y donde va caben 6 MB: no se extrae.",
         "No hay sitio en %1 para extraer el archivo: necesita 16 MB y quedan 70 MB, de los que 64 MB han de quedar "
         "libres para que los demás puestos puedan seguir grabando."},
        {"ceros con su lista, cabe", Entrada::Ceros, qint64(1) << 30, "", "CEROS.MDB no es una base de datos."},
        // Within the ratio the check reads it whatever the room: an entry not
        // chosen for extraction never stops the others.
        {"dentro de la razón, no deja el margen", Entrada::Revuelta, qint64(66) << 20, "",
         "No hay sitio en %1 para extraer el archivo: necesita 3 MB y quedan 66 MB, de los que 64 MB han de quedar "
         "libres para que los demás puestos puedan seguir grabando."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString dir = test::freshDir("sitio");
        const QString zip = dir + "/a.zip";
        QByteArray plano(16 * 1024 * 1024, char(0xF0));
        plano.replace(0, sqlite.size(), sqlite);
        QByteArray revuelta(3 * 1024 * 1024, '\0');
        quint32 x = 20260615;
        for (char &b : revuelta) {
            x = x * 1664525u + 1013904223u; // a plain congruential sequence: bytes deflate cannot shrink
            // The top byte is taken because the low bits of such a sequence repeat after very
            // short periods, which deflate could exploit.
            b = char(x >> 24);
        }
        if (c.entrada == Entrada::Ceros)
            bombaDeCeros(zip, 64, "67108864\tCEROS.MDB\n");
        else
            ASSERT_TRUE(Escribe(zip, {{"IMAGENES.MDB", {}, c.entrada == Entrada::Plana ? plano : revuelta}}, 9));
        // The room left once the margin is set aside: 70 MB free gives 6, too little for the 16 MB
        // picture, and 66 gives 2, too little for the 3 MB of scrambled bytes. The check refuses
        // only the first of these, as the second is within the ratio.
        const qint64 cabe = c.libre - MargenLibre;
        EXPECT_EQ(Comprueba(zip, cabe).error.toStdString(), c.comprobacion);
        Extraccion como;
        como.espacioLibre = [&c](const QString &) { return c.libre; };
        // Makes the free space the bound instead of the ratio, which is what lets the flat picture
        // through when there is 1 GB free.
        como.cotaPorEspacio = true;
        // Room is judged before content: the scrambled entry does not start like a database
        // either, yet its expected error is about space. The zeros fit and match their list, so
        // this function alone stops them.
        como.motivoInicio = esBase;
        qint64 inflados = 0;
        como.progreso = [&inflados](qint64 hecho, qint64) {
            inflados = hecho;
            return true;
        };
        const Resultado r = Extrae(zip, dir + "/destino", como);
        // The path is built from the parent folder because destino does not exist after a refusal
        // and would have no canonical path of its own.
        EXPECT_EQ(r.error.toStdString(), QString::fromUtf8(c.extraccion)
                                             .replace(QStringLiteral("%1"), QFileInfo(dir).canonicalFilePath() + "/destino")
                                             .toStdString());
        if (r) {
            EXPECT_TRUE(lee(dir + "/destino/IMAGENES.MDB") == plano);
        } else {
            EXPECT_EQ(inflados, 0) << "refused before a byte is written";
            EXPECT_FALSE(QFileInfo::exists(dir + "/destino"));
        }
    }
}

} // namespace
