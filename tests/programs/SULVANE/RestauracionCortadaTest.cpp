#include "platform/archive/Archivo.h"
#include "platform/archive/CerrojoCarpeta.h"
#include "platform/archive/Sustitucion.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/RecuperacionAlArrancar.h"
#include "programs/SULVANE/Restauracion.h"
#include "Instalacion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <random>

using namespace torvex;

namespace {

// Each database of the fixture, made with the layout the suite keeps under
// its name: where it lies, the table whose first row holds the version
// ("vieja" or "nueva") in one text field, and how many more rows carry how
// many bytes in a notes field.
struct Base {
    const char *ruta;
    const char *tabla, *clave, *version, *notas;
    int filas, bytes;
};
const Base bases[] = {
    {"Empresa00001/ARTICULOS.MDB", "ArticulosTabla", "ArtCodigo", "Descripcion", "CampoUsuario1", 400, 200}, // the one with the old hot journal
    {"Empresa00001/Clientes.mdb", "ClientesTabla", "CliCodigo", "CliNombre", "Notas", 20, 50},
    {"Empresa00001/FABRICANTES.MDB", "FABRICA", "FABCODIGO", "FABDESCRIPCION", "FABNOTAS", 20, 50},
    {"Empresa00002/ARTICULOS.MDB", "ArticulosTabla", "ArtCodigo", "Descripcion", "CampoUsuario1", 6000, 4000},
    {"Empresas de Torvex.mdb", "EMP", "MENUMEMPRESA", "MENOMBRE", "empdatosregistro", 20, 50},
};
const Base &articulos = bases[0];
// What is replaced as one: a company's folder, the shared files.
const QStringList grupos{"Empresa00001/", "Empresa00002/", "Empresas de Torvex"};

void creaBase(const QString &ruta, const Base &b, const char *version)
{
    std::mt19937 azar(uint32_t(qHash(QByteArray(b.ruta))));
    std::uniform_int_distribution<int> letra('a', 'z');
    QList<QStringList> filas{{QStringLiteral("0000"), QLatin1String(version), QString()}};
    for (int i = 1; i <= b.filas; ++i) {
        QString notas(b.bytes, u' ');
        for (QChar &c : notas)
            c = QChar(letra(azar));
        filas << QStringList{QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QString(), notas};
    }
    test::creaBase(ruta, QLatin1String(b.tabla),
                   {QLatin1String(b.clave), QLatin1String(b.version), QLatin1String(b.notas)}, filas);
}

const Base *baseDe(const QString &ruta)
{
    for (const Base &b : bases)
        if (ruta.endsWith(u'/' + QLatin1String(b.ruta)))
            return &b;
    return nullptr;
}

// The version a database holds once opened as any program opens it (a hot
// journal rolled back), or what is wrong with it.
QString estado(const QString &ruta)
{
    if (!QFileInfo(ruta).isFile())
        return QStringLiteral("no está");
    const Base *b = baseDe(ruta);
    if (!b)
        return QStringLiteral("no es de la prueba");
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("no se abre");
    }
    QString r;
    sqlite3_stmt *st = nullptr;
    // The first row, by its place: the layout's own collations are the suite's.
    const QByteArray sql = QByteArray("SELECT ") + b->version + " FROM " + b->tabla + " WHERE rowid = 1";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        r = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    try {
        dao::DBEngine::CheckDatabase(ruta);
    } catch (const dao::Error &e) {
        return e.description();
    }
    return r;
}

void copiaCarpeta(const QString &de, const QString &a)
{
    QDirIterator it(de, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString destino = a + u'/' + QDir(de).relativeFilePath(f);
        QDir().mkpath(QFileInfo(destino).path());
        ASSERT_TRUE(QFile::copy(f, destino)) << destino.toStdString();
    }
}

QStringList sobrantes(const QString &carpeta)
{
    QStringList l;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // The folder's lock file stays for good: it is never deleted.
        if (archive::CerrojoCarpeta::EsCerrojo(f))
            continue;
        if (f.endsWith(QLatin1String(".part")) || f.contains(QLatin1String(".sustitucion")))
            l << QDir(carpeta).relativeFilePath(f);
    }
    return l;
}

// The helper's steps are told through its environment (see RestauraHelper).
QProcess *restaura(const QString &zip, const QString &datos, const QMap<QString, QString> &entorno = {})
{
    auto *p = new QProcess;
    p->setProcessChannelMode(entorno.isEmpty() ? QProcess::ForwardedErrorChannel : QProcess::SeparateChannels);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = entorno.cbegin(); it != entorno.cend(); ++it)
        e.insert(it.key(), it.value());
    p->setProcessEnvironment(e);
    p->start(QStringLiteral(TORVEX_RESTAURA_HELPER), {QStringLiteral("restaura"), zip, datos + u'/'});
    return p;
}

// The new paths of a whole restore's renames, in order.
QStringList pasos(const QString &zip, const QString &datos, const QString &registro)
{
    std::unique_ptr<QProcess> p(restaura(zip, datos, {{QStringLiteral("TORVEX_PASOS"), registro}}));
    if (!p->waitForFinished(120000) || p->exitCode() != 0)
        return {};
    return QString::fromUtf8(test::leeFichero(registro)).split(u'\n', Qt::SkipEmptyParts);
}

// A restore killed at random moments, over a company whose database has an
// old hot journal beside it: after the next start's recovery each company
// and the shared files are wholly old or wholly restored, and every
// database is sound.
TEST(RestauracionCortada, MatadaEnCualquierMomentoCadaEmpresaQuedaEnteraViejaONueva)
{
    const QString raiz = test::freshDir(QStringLiteral("cortada"));
    const QString vieja = raiz + QStringLiteral("/vieja");
    const QString nueva = raiz + QStringLiteral("/nueva");
    QList<archive::Origen> origenes;
    for (const Base &b : bases) {
        creaBase(vieja + u'/' + QLatin1String(b.ruta), b, "vieja");
        creaBase(nueva + u'/' + QLatin1String(b.ruta), b, "nueva");
        origenes << archive::Origen{QStringLiteral("srv/TorVex/") + QLatin1String(b.ruta),
                                    nueva + u'/' + QLatin1String(b.ruta), {}};
    }
    const QString zip = raiz + QStringLiteral("/COPIA.QVK");
    ASSERT_TRUE(archive::Escribe(zip, origenes, 1));
    // A crash in the middle of a change leaves A's hot journal.
    QProcess diario;
    diario.start(QStringLiteral(TORVEX_RESTAURA_HELPER), {QStringLiteral("diario"), vieja + u'/' + QLatin1String(articulos.ruta),
                                                          QLatin1String(articulos.tabla), QLatin1String(articulos.notas)});
    ASSERT_TRUE(diario.waitForFinished(60000));
    ASSERT_EQ(diario.exitCode(), 0);
    ASSERT_GT(QFileInfo(vieja + u'/' + QLatin1String(articulos.ruta) + QStringLiteral("-journal")).size(), 0);

    const auto comprueba = [](const QString &datos, QMap<QString, int> *desenlaces) {
        for (const QString &g : grupos) {
            QStringList versiones;
            for (const Base &b : bases)
                if (QLatin1String(b.ruta).startsWith(g))
                    versiones << estado(datos + u'/' + QLatin1String(b.ruta));
            versiones.removeDuplicates();
            EXPECT_EQ(versiones.size(), 1) << g.toStdString() << ": " << versiones.join(", ").toStdString();
            EXPECT_TRUE(versiones.first() == QLatin1String("vieja") || versiones.first() == QLatin1String("nueva"))
                << g.toStdString() << ": " << versiones.first().toStdString();
            if (desenlaces)
                ++(*desenlaces)[versiones.first()];
        }
        EXPECT_EQ(sobrantes(datos).join(", ").toStdString(), "");
    };

    // A whole run, to know how long one takes (nothing is asserted on it) and
    // the steps it makes: the point of no return is the rename of the list.
    const QString entera = raiz + QStringLiteral("/entera");
    copiaCarpeta(vieja, entera);
    QElapsedTimer reloj;
    reloj.start();
    const QStringList hechos = pasos(zip, entera, raiz + QStringLiteral("/pasos"));
    const qint64 duracion = std::max<qint64>(reloj.elapsed(), 50);
    ASSERT_FALSE(hechos.isEmpty());
    for (const Base &b : bases)
        EXPECT_EQ(estado(entera + u'/' + QLatin1String(b.ruta)).toStdString(), "nueva") << b.ruta;
    EXPECT_FALSE(QFile::exists(entera + u'/' + QLatin1String(articulos.ruta) + QStringLiteral("-journal")));
    QDir(entera).removeRecursively();
    const qsizetype sinVuelta = hechos.indexOf(QRegularExpression(QStringLiteral(".*/\\.sustitucion\\.lista$"))) + 1;
    ASSERT_GT(sinVuelta, 1) << hechos.join(u'\n').toStdString();
    ASSERT_LT(sinVuelta, hechos.size()) << "the files are swapped after it";

    // A third of the runs is cut at a step, as many before the point of no
    // return (at it included: the list not yet in place) as after it, so both
    // sides are always seen; the rest at a moment of the run's length.
    std::mt19937 azar(20261218);
    std::uniform_int_distribution<qint64> momento(0, duracion * 3 / 2);
    std::uniform_int_distribution<qsizetype> antes(1, sinVuelta), despues(sinVuelta + 1, hechos.size());
    QMap<QString, int> desenlaces;
    int matadas = 0;
    std::unique_ptr<QProcess> p;
    for (int vez = 0; vez < 30; ++vez) {
        SCOPED_TRACE(vez);
        const QString datos = raiz + QStringLiteral("/datos%1").arg(vez);
        copiaCarpeta(vieja, datos);
        if (vez % 3 == 0) {
            const qsizetype paso = vez % 2 == 0 ? antes(azar) : despues(azar);
            SCOPED_TRACE("paso " + std::to_string(paso) + ": " + hechos[paso - 1].toStdString());
            p.reset(restaura(zip, datos, {{QStringLiteral("TORVEX_MUERE_EN"), QString::number(paso)}}));
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
            ++matadas;
            ASSERT_TRUE(archive::Sustitucion::Recupera(datos));
            QMap<QString, int> este;
            comprueba(datos, &este);
            EXPECT_EQ(este.keys(), QStringList{paso <= sinVuelta ? QStringLiteral("vieja") : QStringLiteral("nueva")});
            for (auto it = este.cbegin(); it != este.cend(); ++it)
                desenlaces[it.key()] += it.value();
            QDir(datos).removeRecursively();
            continue;
        }
        p.reset(restaura(zip, datos));
        if (!p->waitForFinished(int(momento(azar)))) {
            p->kill();
            p->waitForFinished(60000);
            ++matadas;
        }
        // The next start.
        ASSERT_TRUE(archive::Sustitucion::Recupera(datos));
        comprueba(datos, &desenlaces);
        QDir(datos).removeRecursively();
    }
    // Cut both before and after the point of no return.
    EXPECT_GT(desenlaces.value(QStringLiteral("vieja")), 0);
    EXPECT_GT(desenlaces.value(QStringLiteral("nueva")), 0);
    RecordProperty("matadas", matadas);
    RecordProperty("viejas", desenlaces.value(QStringLiteral("vieja")));
    RecordProperty("nuevas", desenlaces.value(QStringLiteral("nueva")));
}

// The small databases in their old version in `datos`, and an archive of
// their new version made in `raiz`; its path, "" when it could not be made.
QString copiaDeLasPequenas(const QString &datos, const QString &raiz)
{
    QList<archive::Origen> origenes;
    for (const Base &b : bases) {
        if (b.filas > 1000)
            continue;
        creaBase(datos + u'/' + QLatin1String(b.ruta), b, "vieja");
        creaBase(raiz + QStringLiteral("/nueva/") + QLatin1String(b.ruta), b, "nueva");
        origenes << archive::Origen{QStringLiteral("srv/TorVex/") + QLatin1String(b.ruta),
                                    raiz + QStringLiteral("/nueva/") + QLatin1String(b.ruta), {}};
    }
    const QString zip = raiz + QStringLiteral("/COPIA.QVK");
    return archive::Escribe(zip, origenes, 1) ? zip : QString();
}

// A swap that fails half way, the second file of a company not put in
// place: it is undone at once, the first file back as it was, and the
// message says what failed and that nothing was restored. No list is left
// for a start to stumble on.
TEST(RestauracionCortada, UnFalloAMitadDelCambioLoDeshaceYDiceQueNoSeRestauroNada)
{
    const QString raiz = test::freshDir(QStringLiteral("mitad"));
    const QString datos = QFileInfo(raiz).canonicalFilePath() + QStringLiteral("/datos");
    const QString zip = copiaDeLasPequenas(datos, raiz);
    ASSERT_FALSE(zip.isEmpty());
    const QString segunda = datos + QStringLiteral("/Empresa00001/Clientes.mdb");
    std::unique_ptr<QProcess> p(restaura(zip, datos, {{QStringLiteral("TORVEX_FALLA_EN"), segunda},
                                                      {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}}));
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(p->readAllStandardError()).trimmed().toStdString(),
              "No se puede poner " + segunda.toStdString()
                  + " en su sitio: Input/output error. Se ha dejado todo como estaba: no se ha restaurado nada.");
    for (const Base &b : bases) {
        if (b.filas < 1000) {
            EXPECT_EQ(estado(datos + u'/' + QLatin1String(b.ruta)).toStdString(), "vieja") << b.ruta;
        }
    }
    EXPECT_EQ(sobrantes(datos).join(", ").toStdString(), "");

    // The next start finds nothing to finish.
    QStringList terminados, avisos;
    ASSERT_TRUE(archive::Sustitucion::Recupera(datos, &terminados, &avisos));
    EXPECT_EQ(terminados, QStringList());
    EXPECT_EQ(avisos, QStringList());
}

// A damaged entry after two good ones: nothing is replaced, and the message
// says so.
TEST(RestauracionCortada, UnaEntradaDanadaNoDejaNadaRestaurado)
{
    const QString raiz = test::freshDir(QStringLiteral("danada"));
    const QString datos = raiz + QStringLiteral("/datos/");
    for (const Base &b : bases)
        if (b.filas < 1000)
            creaBase(datos + QLatin1String(b.ruta), b, "vieja");
    const QString zip = raiz + QStringLiteral("/COPIA.QVK");
    ASSERT_TRUE(archive::Escribe(zip, {{"srv/TorVex/Empresa00001/ARTICULOS.MDB", {}, "nuevo A"},
                                       {"srv/TorVex/Empresa00001/Clientes.mdb", {}, "nuevo B"},
                                       {"srv/TorVex/Empresa00001/FABRICANTES.MDB", {}, QByteArray(50000, 'c')}},
                                 9));
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype c = bytes.indexOf("Empresa00001/FABRICANTES.MDB") + 50; // inside its compressed bytes
    bytes[c] = char(bytes[c] ^ 0x55);
    f.seek(0);
    f.write(bytes);
    f.close();
    const std::vector<sulvane::ArchivoCopia> lista = test::Instalacion::listaMarcada(zip);
    sulvane::PeticionRestauracion p;
    p.archivo = zip;
    p.carpetaDatos = datos;
    const sulvane::ResultadoRestauracion r = sulvane::EjecutaRestauracion(lista, p);
    EXPECT_EQ(r.desenlace, sulvane::Desenlace::Fallo);
    EXPECT_EQ(r.detalle.toStdString(),
              "La entrada srv/TorVex/Empresa00001/FABRICANTES.MDB del archivo está dañada. No se ha restaurado nada.");
    EXPECT_TRUE(r.escritos.isEmpty());
    for (const char *n : {"Empresa00001/ARTICULOS.MDB", "Empresa00001/Clientes.mdb", "Empresa00001/FABRICANTES.MDB"})
        EXPECT_EQ(estado(datos + QLatin1String(n)).toStdString(), "vieja") << n;
    EXPECT_EQ(sobrantes(datos).join(", ").toStdString(), "");
}

// A link planted in the data folder is never written through: at a
// temporary name it is passed by, as a folder on the way it refuses the
// restore before anything is replaced.
TEST(RestauracionCortada, UnEnlacePlantadoEnLaCarpetaDeDatosNoSeSigue)
{
    const struct {
        const char *caso, *enlace, *apunta;
        bool restaura;
    } casos[] = {
        {"en el temporal de la base", "Empresa00001/Clientes.mdb.part", "fuera/x", true},
        {"en lugar de la carpeta de una empresa", "Empresa00003", "fuera", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString raiz = test::freshDir(QStringLiteral("plantado"));
        const QString datos = raiz + QStringLiteral("/datos/");
        creaBase(datos + QStringLiteral("Empresa00001/Clientes.mdb"), bases[1], "vieja");
        creaBase(raiz + QStringLiteral("/nueva/Empresa00001/Clientes.mdb"), bases[1], "nueva");
        creaBase(raiz + QStringLiteral("/nueva/Empresa00003/Clientes.mdb"), bases[1], "nueva");
        test::escribeFichero(raiz + QStringLiteral("/fuera/x"), "de otro");
        ASSERT_TRUE(QFile::link(raiz + u'/' + QLatin1String(c.apunta), datos + QLatin1String(c.enlace)));
        const QString zip = raiz + QStringLiteral("/COPIA.QVK");
        ASSERT_TRUE(archive::Escribe(
            zip, {{"srv/TorVex/Empresa00001/Clientes.mdb", raiz + QStringLiteral("/nueva/Empresa00001/Clientes.mdb"), {}},
                  {"srv/TorVex/Empresa00003/Clientes.mdb", raiz + QStringLiteral("/nueva/Empresa00003/Clientes.mdb"), {}}}));
        const std::vector<sulvane::ArchivoCopia> lista = test::Instalacion::listaMarcada(zip);
        sulvane::PeticionRestauracion p;
        p.archivo = zip;
        p.carpetaDatos = datos;
        const sulvane::ResultadoRestauracion r = sulvane::EjecutaRestauracion(lista, p);
        EXPECT_EQ(r.desenlace, c.restaura ? sulvane::Desenlace::Hecho : sulvane::Desenlace::Fallo) << r.detalle.toStdString();
        if (!c.restaura) {
            EXPECT_TRUE(r.detalle.contains(QStringLiteral("es un enlace")) && r.detalle.endsWith(QStringLiteral("No se ha restaurado nada.")))
                << r.detalle.toStdString();
        }
        EXPECT_EQ(estado(datos + QStringLiteral("Empresa00001/Clientes.mdb")).toStdString(), c.restaura ? "nueva" : "vieja");
        EXPECT_FALSE(QFileInfo(datos + QStringLiteral("Empresa00001/Clientes.mdb")).isSymLink());
        EXPECT_EQ(test::leeFichero(raiz + QStringLiteral("/fuera/x")), "de otro");
        EXPECT_EQ(QDir(raiz + QStringLiteral("/fuera")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"x"});
    }
}

// TORVEX and the backup program started together over a restore cut after
// its list, as a user at one workstation and another workstation may: the
// restore is finished once, nothing is lost and neither program says a word.
TEST(RestauracionCortada, TorvexYSulvaneArrancandoALaVezLaTerminanSinPerderNada)
{
    const QString datos = test::programDir();
    const QStringList nuevas{"Empresa00001/A.MDB", "Empresa00001/B.MDB", "COMUN.MDB"};
    const auto arranca = [](const char *programa) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("TORVEX_PRUEBA_ARRANQUE"), QStringLiteral("1"));
        p->setProcessEnvironment(e);
        p->start(QStringLiteral(TORVEX_BIN_DIR "/") + QLatin1String(programa), {});
        return p;
    };
    for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE(vez);
        for (const QString &n : nuevas)
            test::escribeFichero(datos + u'/' + n, "viejo " + n.toUtf8());
        test::escribeFichero(datos + QStringLiteral("/Empresa00001/A.MDB-journal"), "diario de A viejo");
        {
            archive::Sustitucion s(datos);
            ASSERT_TRUE(s.Empieza());
            for (const QString &n : nuevas)
                test::escribeFichero(s.Preparacion() + u'/' + n, "nuevo " + n.toUtf8());
            ASSERT_TRUE(s.Confirma(nuevas));
        }
        const std::unique_ptr<QProcess> torvex = arranca("TORVEX"), sulvane = arranca("SULVANE");
        for (QProcess *p : {torvex.get(), sulvane.get()}) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0);
            const QString errores = QString::fromUtf8(p->readAllStandardError());
            EXPECT_FALSE(errores.contains(QLatin1String("MsgBox: "))) << errores.toStdString();
        }
        for (const QString &n : nuevas)
            EXPECT_EQ(test::leeFichero(datos + u'/' + n), "nuevo " + n.toUtf8()) << n.toStdString();
        EXPECT_FALSE(QFile::exists(datos + QStringLiteral("/Empresa00001/A.MDB-journal")));
        EXPECT_EQ(sobrantes(datos).join(", ").toStdString(), "");
    }
}

// A restore of the small databases over their old versions in `datos`, in
// a process of its own, held as it puts the first of them whole into the
// staging folder: while it extracts, as while its overwrite question waits
// for its user. `senales` lets it go ("sigue").
std::unique_ptr<QProcess> restauracionRetenida(const QString &datos, const QString &raiz, const QString &senales)
{
    const QString zip = copiaDeLasPequenas(datos, raiz);
    // A whole run on a copy, for its steps.
    const QString entera = raiz + QStringLiteral("/entera");
    copiaCarpeta(datos, entera);
    const QStringList hechos = pasos(zip, entera, raiz + QStringLiteral("/pasos"));
    const qsizetype paso = hechos.indexOf(QRegularExpression(QStringLiteral(".*/\\.sustitucion/.*\\.MDB$"))) + 1;
    EXPECT_GT(paso, 0) << hechos.join(u'\n').toStdString();
    QDir().mkpath(senales);
    std::unique_ptr<QProcess> p(restaura(
        zip, datos,
        {{QStringLiteral("TORVEX_PARA_EN"), QString::number(paso)}, {QStringLiteral("TORVEX_SENALES"), senales}}));
    for (QDeadlineTimer plazo(60000); !QFile::exists(senales + QStringLiteral("/llegado")) && !plazo.hasExpired();)
        QThread::msleep(5);
    EXPECT_TRUE(QFile::exists(senales + QStringLiteral("/llegado")));
    return p;
}

// That restore, of the test's program folder, under way.
struct RestauracionEnCurso {
    explicit RestauracionEnCurso(const QString &nombre)
        : raiz(test::freshDir(nombre)), proceso(restauracionRetenida(datos, raiz, senales)), pid(proceso->processId())
    {
    }
    const QString datos = QDir::cleanPath(QDir(test::programDir()).absolutePath());
    const QString raiz;
    const QString senales = raiz + QStringLiteral("/senales");
    const std::unique_ptr<QProcess> proceso;
    const qint64 pid;
};

// The first line of what a start says while it waits for a restore under
// way: the restore, where, since when, by whom and that nothing is replaced.
QString textoEnCurso(const QString &datos, qint64 restaurador)
{
    return QStringLiteral("^Se está restaurando una copia de seguridad en %1 desde las \\d\\d:\\d\\d:\\d\\d del "
                          "\\d\\d/\\d\\d/\\d{4} \\(lo hace el programa «sulvane_restaura_helper» de este ordenador "
                          "\\(proceso %2\\)\\); todavía no se ha sustituido nada\\.")
        .arg(QRegularExpression::escape(datos))
        .arg(restaurador);
}

// A restore held while it extracts: TORVEX started meanwhile on the same
// folder, as on another workstation, says that a restore is under way there,
// since when and by whom, and that nothing is replaced yet; it waits, and
// once the restore has ended it opens, on the restored files.
TEST(RestauracionCortada, UnArranqueDuranteLaExtraccionDiceQueSeRestauraYAbreCuandoTermina)
{
    const RestauracionEnCurso enCurso(QStringLiteral("encurso"));
    const QString &datos = enCurso.datos, &senales = enCurso.senales;
    QProcess *restauracion = enCurso.proceso.get();
    const qint64 restaurador = enCurso.pid;

    QProcess torvex;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("TORVEX_PRUEBA_ARRANQUE"), QStringLiteral("1"));
    torvex.setProcessEnvironment(e);
    torvex.start(QStringLiteral(TORVEX_BIN_DIR "/TORVEX"), {});
    torvex.setReadChannel(QProcess::StandardError); // where it says what it waits for
    QByteArray errores;
    while (!errores.contains("Espera: ") && torvex.waitForReadyRead(60000))
        errores += torvex.readAllStandardError();
    // It goes on waiting while the restore does.
    EXPECT_FALSE(torvex.waitForFinished(1500));
    errores += torvex.readAllStandardError();
    EXPECT_FALSE(torvex.readAllStandardOutput().contains("ventana de inicio")) << "nothing opened meanwhile";

    test::escribeFichero(senales + QStringLiteral("/sigue"), "");
    ASSERT_TRUE(restauracion->waitForFinished(120000));
    EXPECT_EQ(restauracion->exitCode(), 0) << restauracion->readAllStandardError().toStdString();
    ASSERT_TRUE(torvex.waitForFinished(120000));
    EXPECT_EQ(torvex.exitCode(), 0);
    errores += torvex.readAllStandardError();
    EXPECT_TRUE(torvex.readAllStandardOutput().contains("TORVEX: ventana de inicio abierta"));

    QStringList esperas, mensajes;
    for (const QString &linea : QString::fromUtf8(errores).split(u'\n')) {
        if (linea.startsWith(QLatin1String("Espera: ")))
            esperas << linea.mid(8);
        if (linea.startsWith(QLatin1String("MsgBox: ")))
            mensajes << linea.mid(8);
    }
    // It says so first; while the restore then puts its files in place it
    // may say again that it waits for that restore, and nothing else.
    ASSERT_GE(esperas.size(), 1) << esperas.join(u'\n').toStdString();
    const QRegularExpression dice(textoEnCurso(datos, restaurador)
                                  + QStringLiteral(" El programa se abrirá en cuanto termine\\.$"));
    EXPECT_TRUE(dice.match(esperas[0]).hasMatch()) << esperas[0].toStdString();
    for (qsizetype i = 1; i < esperas.size(); ++i)
        EXPECT_TRUE(esperas[i].startsWith(QStringLiteral("Esperando a que el programa «sulvane_restaura_helper» de este "
                                                          "ordenador (proceso %1) termine de restaurar una copia de "
                                                          "seguridad en %2")
                                              .arg(restaurador)
                                              .arg(datos)))
            << esperas[i].toStdString();
    EXPECT_EQ(mensajes.filter(QStringLiteral("restaur")), QStringList()) << "no word of a half-done restore";
    for (const Base &b : bases) {
        if (b.filas < 1000) {
            EXPECT_EQ(estado(datos + u'/' + QLatin1String(b.ruta)).toStdString(), "nueva") << b.ruta;
        }
    }
}

// The same, the start in this process: the user stops waiting with the
// wait window's button, and the start stops, saying a restore is under way
// and to open the program again once it ends, the folder untouched. Opened
// again after the restore, it goes on without a word.
TEST(RestauracionCortada, QuienDejaDeEsperarUnaRestauracionEnCursoPuedeVolverAAbrir)
{
    const RestauracionEnCurso enCurso(QStringLiteral("dejar"));
    const QString &datos = enCurso.datos, &senales = enCurso.senales;
    QProcess *restauracion = enCurso.proceso.get();
    const qint64 restaurador = enCurso.pid;
    const auto antes = test::contenido(datos);
    ui::DialogosGuion guion;
    guion.Responde(ui::vbOK);
    QTimer boton;
    QObject::connect(&boton, &QTimer::timeout, [&boton] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("EsperaArranque") && w->isVisible()) {
                w->findChild<QPushButton *>(QStringLiteral("DejaDeEsperar"))->click();
                boton.stop();
            }
    });
    boton.start(200);
    EXPECT_FALSE(ui::RecuperaYAvisa(datos + u'/', QStringLiteral("TorVex")));
    ASSERT_EQ(guion.Mensajes().size(), 1);
    EXPECT_TRUE(QRegularExpression(textoEnCurso(datos, restaurador)
                                   + QStringLiteral(" No se ha abierto ninguna empresa de la carpeta: vuelva a abrir el "
                                                    "programa cuando termine\\.$"))
                    .match(guion.Mensajes()[0])
                    .hasMatch())
        << guion.Mensajes()[0].toStdString();
    EXPECT_EQ(test::contenido(datos), antes);

    test::escribeFichero(senales + QStringLiteral("/sigue"), "");
    ASSERT_TRUE(restauracion->waitForFinished(120000));
    EXPECT_EQ(restauracion->exitCode(), 0);
    guion.Limpia();
    EXPECT_TRUE(ui::RecuperaYAvisa(datos + u'/', QStringLiteral("TorVex")));
    EXPECT_EQ(guion.Mensajes(), QStringList());
}

} // namespace
