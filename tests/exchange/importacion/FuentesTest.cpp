/*
 * Checks that data from other programs is read whole or refused, over two kinds of source: Access
 * files, which go through a separate reader program, and folders of dBASE tables. Both are opened
 * as a BaseOrigen that hands out TablaOrigen cursors by name, walked with Primero, Fin and
 * Siguiente; one test goes on through RejillaDeTabla into Traspaso and looks at the customer rows
 * that result. Tests on the Access fixture call usaLector before opening anything, since
 * AbreBaseOrigen takes only a path and the reader's program and limits are set apart from it.
 * Other tests damage files or replace the reader, and expect a null base, not a crash or a hang.
 */
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "exchange/fuentes/FuenteDatos.h"
#include "exchange/fuentes/LimitesLectorAccess.h"
#include "exchange/importacion/Traspaso.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

using namespace torvex;
using namespace torvex::exchange;

namespace {

// Takes the first directory of a '|'-separated list that holds the file. An empty result means
// none does, and the callers turn that into a skipped test.
QString fixtura(const char *nombre)
{
    const QString dirs = QString::fromUtf8(TORVEX_FIXTURES_DIRS);
    for (const QString &d : dirs.split(QLatin1Char('|')))
        if (QFile::exists(d + QLatin1Char('/') + QString::fromLatin1(nombre)))
            return d + QLatin1Char('/') + QString::fromLatin1(nombre);
    return QString();
}

// The reader as built, beside the programs; the tests' own executables stand elsewhere.
void usaLector(int milisegundos = 60000, qint64 memoria = qint64(1) << 30,
               const QString &ejecutable = QStringLiteral(TORVEX_BIN_DIR "/LectorAccess"))
{
    // The order here is program, milliseconds, bytes of memory, not that of the parameters. The
    // defaults allow a minute and 1 GiB; tests that expect the reader to be stopped pass much
    // tighter limits.
    FijaLectorAccess({ejecutable, milisegundos, memoria});
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the path so that a call can stand where the path is wanted. The file is flushed and
// closed when f goes out of scope, so the caller can open or run it at once.
QString escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // QString does not allow.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
    return ruta;
}

// Every value of every row, as text, row by row.
QStringList filasDe(TablaOrigen &t)
{
    QStringList filas;
    for (t.Primero(); !t.Fin(); t.Siguiente()) {
        QStringList f;
        for (const QString &c : t.Campos()) {
            const QVariant v = t.Valor(c);
            // The type name goes in front of the value, as in "double:1", so a column that comes
            // back as another type fails even if its text is the same. Null is spelled out to keep
            // it apart from an empty string, which gives "QString:".
            f << (v.isNull() ? QStringLiteral("Null") : QString::fromLatin1(v.typeName()) + ':' + v.toString());
        }
        filas << f.join(u'|');
    }
    return filas;
}

} // namespace

TEST(FuentesDeDatos, UnFicheroAccessVerdaderoSeLeeConMdbtools)
{
    const QString ruta = fixtura("access/DateTestDatabase.mdb");
    if (ruta.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    usaLector();
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(ruta);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Tablas(), QStringList({"DateTest"}));
    // Asked for in lower case though the file says DateTest: table names match in any letter case.
    std::unique_ptr<TablaOrigen> t = base->Tabla(QStringLiteral("datetest"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Filas(), 6);
    EXPECT_EQ(t->Campos(), QStringList({"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
    // What mdbtools gave when it ran inside the program, value for value.
    EXPECT_EQ(filasDe(*t),
              QStringList({"double:1|QString:02/12/2021|QString:02/12/2021|QString:02/12/2021|QString:Hello|QString:Hello",
                           "double:2|QString:00/01/1900|QString:00/01/1900|QString:00/01/1900|QString:Year 9999|"
                           "QString:Year 1999",
                           "double:3|QString:00/01/1900|QString:00/01/1900|QString:01/01/1900|QString:Pre-1900 years|"
                           "QString:Pre-1900 years",
                           "double:4|QString:00/01/1900|QString:00/01/1900|QString:00/01/1900|QString:Pre-1000 years|"
                           "QString:Pre-1000 years",
                           "double:5|QString:02/12/2021|QString:02/12/2021|QString:02/12/2021|"
                           "QString:Escaped new line \\r\\n in field|QString:Escaped new line \\r\\n in field",
                           "double:6|QString:02/12/2021|QString:02/12/2021|QString:02/12/2021|QString:New line\r\nin "
                           "field|QString:No new line"}));
    // A missing table gives null while the base itself stays good.
    EXPECT_EQ(base->Tabla(QStringLiteral("NoEsta")), nullptr);
    // Not a database at all.
    QFile otro(test::freshDir("x") + "/VQ-EMPR.MDB");
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("no es una base de datos");
    // Closed before the next line so that the buffered text is on disk when the file is opened as
    // a database.
    otro.close();
    EXPECT_EQ(AbreBaseOrigen(otro.fileName()), nullptr);
    // With the extra letter the path names no file, and that gives null just as unreadable content
    // does.
    EXPECT_EQ(AbreBaseOrigen(otro.fileName() + "x"), nullptr);
    // A pipe in its place, with no one at the other end, is not waited for.
    const QString tuberia = test::freshDir("y") + "/VQ-EMPR.MDB";
    ASSERT_EQ(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    EXPECT_EQ(AbreBaseOrigen(tuberia), nullptr);
}

TEST(FuentesDeDatos, TablasPropiasPorIndiceYBusqueda)
{
    // The rows are written as 00003, 00001, so reading them back as 00001, 00003 can only come
    // from the index.
    const QString carpeta = test::freshDir("origen");
    prueba::Escribe(carpeta + "/VQ-EMPR.MDB", prueba::EsquemaEmpresasVQ(), "EMP",
                    {{{"NUMEMP", "00003"}, {"RAZSOC", "Tres"}}, {{"NUMEMP", "00001"}, {"RAZSOC", "Uno"}}});
    // The other program's names, in any letter case.
    std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(carpeta + "/vq-empr.mdb");
    ASSERT_NE(base, nullptr);
    std::unique_ptr<TablaOrigen> emp = base->Tabla("emp");
    ASSERT_NE(emp, nullptr);
    ASSERT_TRUE(emp->Orden("iemnum"));
    // A refused index leaves the earlier one in force: the loop below still reads in NUMEMP order.
    EXPECT_FALSE(emp->Orden("NoHay"));
    QStringList leidas;
    for (emp->Primero(); !emp->Fin(); emp->Siguiente())
        leidas << emp->Texto("NUMEMP") + ":" + emp->Texto("razsoc");
    EXPECT_EQ(leidas, QStringList({"00001:Uno", "00003:Tres"}));
    EXPECT_TRUE(emp->Busca({"00003"}));
    EXPECT_EQ(emp->Texto("RAZSOC"), "Tres");
    // A failed search leaves the cursor at the end, not on the row found before, and there Valor
    // gives null. Code that goes on reading after a miss gets no stale customer.
    EXPECT_FALSE(emp->Busca({"00002"}));
    EXPECT_TRUE(emp->Fin());
    EXPECT_TRUE(emp->Valor("NUMEMP").isNull());
}

TEST(FuentesDeDatos, ClientesDeTablasDbaseEnUnaEmpresaDe250Clientes)
{
    // Fills codes up to 250, which is why the added customer is expected as 0000000251.
    prueba::EmpresaConClientes(test::freshDir("emp"), 250);
    const QString carpeta = test::freshDir("pelmora");
    QDir().mkpath(carpeta + "/EMP1");
    prueba::EscribeDbf(carpeta + "/Empresa.dbf", 7, {{"Mi empresa", "EMP1"}});
    // The position in each list is the column number. Cells not set stay blank, and the third row
    // is blank throughout, to show that it is neither added nor updated.
    QStringList uno(62), siete(62), blancos(62);
    uno[0] = "1";
    uno[1] = "Nuevo de cuarenta caracteres de largo, más";
    uno[7] = "N1";
    uno[4] = "46001";
    uno[36] = "2,5";
    uno[37] = "dos";
    uno[41] = "-1";
    uno[57] = "15/08/1999";
    uno[61] = "1";
    siete[0] = "007";
    siete[1] = "Siete desde dBASE";
    siete[7] = "B00000007";
    siete[4] = "28001";
    prueba::EscribeDbf(carpeta + "/EMP1/CLIENTES.DBF", 62, {uno, siete, blancos});

    std::unique_ptr<BaseOrigen> empresas = AbreCarpetaDbf(carpeta);
    ASSERT_NE(empresas, nullptr);
    std::unique_ptr<TablaOrigen> lista = empresas->Tabla("Empresa");
    ASSERT_NE(lista, nullptr);
    const RejillaOrigen companias = RejillaDeTabla(*lista);
    // The grid has one entry more than the table has rows, and the data starts at index 1: one
    // company gives 2, three customers give 4.
    ASSERT_EQ(companias.size(), 2);
    EXPECT_EQ(companias[1].value(1).trimmed(), "EMP1");
    // The base is a temporary that is gone at the end of this statement, while the table is read
    // afterwards, so a TablaOrigen has to work without the base it came from. The folder was made
    // as EMP1 and is opened as emp1.
    std::unique_ptr<TablaOrigen> clientes = AbreCarpetaDbf(carpeta + "/emp1")->Tabla("Clientes");
    ASSERT_NE(clientes, nullptr);
    const RejillaOrigen rejilla = RejillaDeTabla(*clientes);
    ASSERT_EQ(rejilla.size(), 4);

    QStringList textos;
    AvisosTraspaso avisos;
    avisos.cuentaClientes = [&](const QString &t) { textos << t; };
    // The same grid goes in twice, each time with a new Traspaso so that the counts start afresh.
    // First 007 updates customer 7 and the other row is added; the second time both are found and
    // updated, and nothing is added twice.
    for (int vez = 0; vez < 2; ++vez) {
        Traspaso t(carpeta, QString(), avisos);
        t.trasapasoclipm(rejilla);
        EXPECT_EQ(t.Informe().anadidos, vez == 0 ? 1 : 0);
        EXPECT_EQ(t.Informe().actualizados, vez == 0 ? 1 : 2);
        EXPECT_EQ(t.Informe().fallos, QStringList());
    }
    // The message counts the rows of the grid, the blank one included: 3, though only 2 customers
    // were added or updated.
    EXPECT_EQ(textos, QStringList({"3 clientes traspasados", "3 clientes traspasados"}));
    const QStringList filas = prueba::Filas(
        data::BaseClientes,
        "SELECT CliCodigo, CliNombre, CliCif, CliCodPostal, CliCodPostalLocali, DescuentoComercial1, "
        "DescuentoComercial2, AgruparAlbaranes, CliAplicarTasaPtoVerde, CliFechaVacInicio, CliFechaVacFin "
        "FROM ClientesTabla WHERE CliCodigo IN ('0000000001', '0000000007', '0000000251') ORDER BY CliCodigo");
    // The cash customer keeps its code; the source's 1 gets the next free one.
    // 28001 is not in the postal codes: the code is emptied; "dos" is no discount.
    EXPECT_EQ(filas, QStringList({"0000000001|Ventas de Contado||||0|0||||",
                                  "0000000007|Siete desde dBASE|B00000007|||||0|0|/2026|/2026",
                                  "0000000251|Nuevo de cuarenta caracteres de lar|N1|46001|Valencia|2.5|0|1|0|"
                                  "15/08/2026|/2026"}));
}

namespace {

// Every row of the table, or -1 when the table cannot be read.
qint64 filasLeidas(const QString &carpeta, const char *tabla)
{
    std::unique_ptr<BaseOrigen> b = AbreCarpetaDbf(carpeta);
    if (!b)
        return -1;
    std::unique_ptr<TablaOrigen> t = b->Tabla(QString::fromLatin1(tabla));
    if (!t)
        return -1;
    qint64 n = 0;
    for (t->Primero(); !t->Fin(); t->Siguiente()) {
        // The values are thrown away; asking for them makes each field of each row be decoded, so
        // damage in a field's place or width is met too and not just in the row count.
        for (const QString &c : t->Campos())
            t->Valor(c);
        ++n;
    }
    return n;
}

TEST(FuentesDeDatos, UnaCabeceraDbaseQueMienteNoDaFilasQueElFicheroNoTiene)
{
    // The bytes present decide, not the header: a count of 16,777,215 still gives the 3 rows
    // written. 0x80000000 is negative as a signed 32-bit number and gives none. Cutting 11 bytes
    // falls inside the third row, which is then not counted, leaving 2.
    const struct {
        const char *caso;
        quint32 registros; // the header's count
        int recorte;       // bytes cut from the end
        qint64 filas;
    } casos[] = {
        {"verdadera", 3, 0, 3},
        {"16,7 millones", 0x00ffffff, 0, 3},
        {"negativa", 0x80000000, 0, 0},
        {"la última a medias", 3, 11, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString carpeta = test::freshDir("dbf");
        prueba::EscribeDbf(carpeta + "/T.dbf", 2, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 10);
        QByteArray bytes = lee(carpeta + "/T.dbf");
        // The dBASE header holds the row count in bytes 4 to 7, lowest byte first, so 0x80000000
        // is written as 00 00 00 80.
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = char((c.registros >> (8 * i)) & 0xff);
        // A closing 0x1a mark is taken off as well, so that recorte counts bytes of row data. It
        // also means that the uncut cases are read without an end mark.
        bytes.chop(c.recorte + (bytes.endsWith('\x1a') ? 1 : 0));
        escribe(carpeta + "/T.dbf", bytes);
        EXPECT_EQ(filasLeidas(carpeta, "T"), c.filas);
    }
}

// Damaged copies of a small table, made the same way every run: each is read
// to its end or refused, never more rows than its bytes hold.
TEST(FuentesDeDatos, TablasDbaseDanadasNiCaenNiSeCuelgan)
{
    const QString carpeta = test::freshDir("dbfazar");
    prueba::EscribeDbf(carpeta + "/T.dbf", 4, {{"1", "uno", "x", "2,5"}, {"2", "dos"}, {}, {"4", "cuatro", "y", "z"}}, 12);
    const QByteArray original = lee(carpeta + "/T.dbf");
    // 32 bytes of file header, 32 for each of the 4 fields and one closing byte: 161.
    const int cabecera = 32 + 32 * 4 + 1;
    // The numbers of mt19937 are fixed by the standard and are used here through % alone, so the
    // same copies come out with any library. Adding or moving a call to azar() changes all the
    // copies after it.
    std::mt19937 azar(67);
    for (int vez = 0; vez < 3000; ++vez) {
        QByteArray bytes = original;
        const int cambios = 1 + int(azar() % 4);
        for (int i = 0; i < cambios; ++i) {
            // Mostly the header, where the counts and sizes lie.
            const int en = azar() % 4 != 0 ? int(azar() % cabecera) : int(azar() % bytes.size());
            bytes[en] = azar() % 3 == 0 ? char(0xff) : char(azar() & 0xff);
        }
        // One copy in five is also cut, down to nothing at the shortest. The changes above keep
        // the length, so the size is never zero in this %.
        if (azar() % 5 == 0)
            bytes.truncate(int(azar() % bytes.size()));
        escribe(carpeta + "/T.dbf", bytes);
        const qint64 filas = filasLeidas(carpeta, "T");
        // A refused table counts as -1 and passes. The bound is loose on purpose of being simple:
        // a row takes at least one byte, so more rows than bytes would be made up.
        ASSERT_LE(filas, bytes.size()) << "vez " << vez;
    }
}

} // namespace
// One byte changed in the real file is enough for mdbtools to crash, to eat
// memory without end or to go round for ever. The program goes on and the
// file is unreadable; the importer says so.
TEST(FuentesDeDatos, UnAccessDanadoQueTumbaALaBibliotecaEsIlegibleYElProgramaSigue)
{
    const QString original = fixtura("access/DateTestDatabase.mdb");
    if (original.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    // 1.5 seconds and 256 MiB: the case that loops for ever only ends when the time runs out, and
    // the one that eats memory when the limit stops it, so these figures set how long the test
    // takes.
    usaLector(1500, qint64(256) << 20);
    // The offsets belong to this very fixture. With another file in its place the same bytes would
    // mean something else, and the cases would have to be found anew.
    const struct {
        const char *nombre;
        qsizetype posicion;
        char valor;
    } casos[] = {
        {"revienta (SIGSEGV)", 150961, 0},
        {"memoria sin fin", 71837, 93},
        {"vueltas sin fin", 150548, 0},
    };
    const QString carpeta = test::freshDir("origen");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QByteArray datos = lee(original);
        datos[c.posicion] = c.valor;
        escribe(carpeta + "/VQ-00001.MDB", datos);
        EXPECT_EQ(AbreBaseOrigen(carpeta + "/VQ-00001.MDB"), nullptr);
        // The importer looks for VQ- followed by the company code, here VQ-00001.MDB, so it meets
        // the same damaged file and must report it instead of stopping.
        Traspaso t(carpeta, "00001", {});
        t.AbreOrigenes();
        EXPECT_TRUE(t.Informe().avisos.contains(QStringLiteral("No se ha podido leer VQ-00001.MDB en %1.").arg(carpeta)))
            << t.Informe().avisos.join(u'\n').toStdString();
    }
}

// What the program accepts of its reader: a whole reply, then a clean end.
TEST(FuentesDeDatos, SoloUnaRespuestaEnteraDelLectorCuenta)
{
    const QString original = fixtura("access/DateTestDatabase.mdb");
    if (original.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    const QString carpeta = test::freshDir("lectores");
    const QString fichero = escribe(carpeta + "/A.MDB", lee(original));
    // A frame is one letter, a length of four bytes with the lowest first, and that many bytes of
    // content: octal 010 is 8, the length of DateTest. The backslashes are doubled so that the
    // shell's printf, and not C++, turns them into bytes.
    const QByteArray tabla = "printf 'N\\010\\000\\000\\000DateTest'";
    const QByteArray fin = "printf 'F\\000\\000\\000\\000'";
    // Most cases replace the reader with a shell script. The oversized frame announces 0x7FFFFFFF
    // bytes and brings none of them; the sleeping one uses exec so that the process started is
    // itself the one that sleeps. A guion of "-" stands for a program that does not exist.
    const struct {
        const char *nombre;
        QByteArray guion; // empty: the real reader
        qint64 memoria;
        bool legible;
    } casos[] = {
        {"el lector de verdad", "", qint64(1) << 30, true},
        {"respuesta entera", tabla + "; " + fin, qint64(1) << 30, true},
        {"sin su fin", tabla, qint64(1) << 30, false},
        {"sale con error tras responder", tabla + "; " + fin + "; exit 3", qint64(1) << 30, false},
        {"revienta tras responder", tabla + "; " + fin + "; kill -SEGV $$", qint64(1) << 30, false},
        {"algo tras el fin", tabla + "; " + fin + "; " + tabla, qint64(1) << 30, false},
        {"una trama desmedida", "printf 'N\\377\\377\\377\\177'; " + fin, qint64(1) << 30, false},
        {"no acaba", "exec sleep 30", qint64(1) << 30, false},
        {"sin memoria para arrancar", "", qint64(1) << 20, false},
        {"no está", "-", qint64(1) << 30, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString ejecutable = QStringLiteral(TORVEX_BIN_DIR "/LectorAccess");
        if (c.guion == "-") {
            ejecutable = carpeta + "/NoEsta";
        } else if (!c.guion.isEmpty()) {
            ejecutable = escribe(carpeta + "/lector.sh", "#!/bin/sh\n" + c.guion + "\n");
            // The file is created without the execute bit, and without it the script would not
            // start; cases meant to be readable would then fail for the wrong reason.
            QFile::setPermissions(ejecutable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // One second is far less than the 30 the sleeping script asks for, so that case ends by
        // the limit.
        usaLector(1000, c.memoria, ejecutable);
        std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(fichero);
        EXPECT_EQ(base != nullptr, c.legible);
        if (base) {
            // The scripted reply names the table but carries no columns or rows, so the check
            // stops at the list of names.
            EXPECT_EQ(base->Tablas(), QStringList({"DateTest"}));
        }
    }
}

// Mutated copies of the real file, from a fixed seed: each is read or found
// unreadable, and the test's own process lives through all of them. The
// shards run side by side.
class AccessMutado : public ::testing::TestWithParam<int> {};

TEST_P(AccessMutado, SeLeeOSeDaPorIlegibleSinTumbarNada)
{
    const QString original = fixtura("access/DateTestDatabase.mdb");
    if (original.isEmpty())
        GTEST_SKIP() << "no está el fichero Access de prueba (shared/fixtures/access)";
    usaLector(2000, qint64(256) << 20);
    const QByteArray sano = lee(original);
    // The bytes that hold something: the header, the catalog, the table
    // definitions and the rows, where a change reaches the reader's logic.
    std::vector<qsizetype> ocupados, paginas;
    for (qsizetype i = 0; i < sano.size(); ++i)
        if (sano[i])
            ocupados.push_back(i);
    // Numbers of the 4096-byte pages that are not all zero; a shorter piece at the end of the file
    // is left out.
    for (qsizetype p = 0; p < sano.size() / 4096; ++p)
        if (std::any_of(sano.begin() + p * 4096, sano.begin() + (p + 1) * 4096, [](char b) { return b != 0; }))
            paginas.push_back(p);
    // Each shard adds its own number to the seed and so damages the file in its own way. To see a
    // failure again, both the shard and the vez in the message are needed.
    std::mt19937 azar(20261218u + unsigned(GetParam()));
    // Both ends are included, hence the - 1 wherever a size is the upper bound.
    const auto entre = [&](qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(azar); };
    // Values at the edges of 16 and 32 bits, signed and unsigned, where counts, lengths and
    // offsets tend to overflow or change sign.
    const quint32 notables[] = {0u, 1u, 0x8000u, 0xFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};

    const QString ruta = test::freshDir("mutado") + "/M.MDB";
    const int veces = 500;
    int legibles = 0, ilegibles = 0;
    for (int vez = 0; vez < veces; ++vez) {
        QByteArray datos = sano;
        for (qint64 n = entre(1, 8); n > 0; --n) {
            const qint64 donde = entre(0, 9);
            // Of ten draws, six hit a byte that is not zero, three any byte of a page in use,
            // zeros included, and one any place in the file.
            qsizetype i = donde < 6   ? ocupados[size_t(entre(0, qint64(ocupados.size()) - 1))]
                          : donde < 9 ? paginas[size_t(entre(0, qint64(paginas.size()) - 1))] * 4096 + entre(0, 4095)
                                      : entre(0, datos.size() - 1);
            const qint64 como = entre(0, 9);
            if (como < 4) {
                // Flipping one bit always changes the byte, whereas the random value below may
                // happen to equal the old one.
                datos[i] = char(datos[i] ^ (1 << entre(0, 7)));
            } else if (como < 7) {
                datos[i] = char(entre(0, 255));
            } else {
                const quint32 v = notables[entre(0, std::size(notables) - 1)];
                // Written lowest byte first, and cut short at the end of the file: at the last
                // byte only one of the four is stored.
                for (int k = 0; k < 4 && i + k < datos.size(); ++k)
                    datos[i + k] = char(v >> (8 * k));
            }
        }
        // Cutting comes after the changes because their positions were taken from the whole file
        // and could lie past the end of a shorter one.
        if (entre(0, 19) == 0)
            datos.truncate(entre(0, datos.size() - 1));
        escribe(ruta, datos);

        std::unique_ptr<BaseOrigen> base = AbreBaseOrigen(ruta);
        if (!base) {
            ++ilegibles;
            continue;
        }
        for (const QString &nombre : base->Tablas()) {
            std::unique_ptr<TablaOrigen> t = base->Tabla(nombre);
            if (!t) {
                // Counts a table here and a whole copy above, so the two counters together need
                // not add up to veces.
                ++ilegibles;
                continue;
            }
            ++legibles;
            // The announced number of rows must be the number the cursor really walks, even when
            // the content is damaged.
            EXPECT_EQ(filasDe(*t).size(), t->Filas()) << "vez " << vez;
        }
    }
    // Both ends are reached: the seeds damage some copies past reading.
    EXPECT_GT(legibles, 0);
    // Without these two checks the test would also pass if all the copies were refused, or if none
    // were damaged enough. The counters are local, so each shard has to reach both ends by itself.
    EXPECT_GT(ilegibles, 0);
}

// The end of Range is left out: shards 0 to 5, six times 500 copies, 3000 in all.
INSTANTIATE_TEST_SUITE_P(Semillas, AccessMutado, ::testing::Range(0, 6));
