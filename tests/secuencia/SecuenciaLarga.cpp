// The longer run: seeds and steps as scripts/secuencia asks, through the
// environment (TORVEX_SECUENCIA_SEMILLA, TORVEX_SECUENCIA_SEMILLAS,
// TORVEX_SECUENCIA_PASOS, TORVEX_SECUENCIA_RACHA); how often those runs
// take the roads of the written cases. Not part of ctest.

#include "secuencia/Caminos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

using namespace torvex;
using namespace torvex::secuencia;

namespace {
int entero(const char *variable, int porDefecto)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : porDefecto;
}
} // namespace

// Runs of at most TORVEX_SECUENCIA_RACHA steps each, a fresh company each,
// until TORVEX_SECUENCIA_PASOS steps were run for each seed.
TEST(SecuenciaLarga, HastaDondeSePida)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const quint64 primera = quint64(entero("TORVEX_SECUENCIA_SEMILLA", 1000));
    const int semillas = entero("TORVEX_SECUENCIA_SEMILLAS", 1);
    const int pasos = entero("TORVEX_SECUENCIA_PASOS", 1000);
    const int racha = entero("TORVEX_SECUENCIA_RACHA", 250);
    QElapsedTimer reloj;
    reloj.start();
    qint64 hechos = 0, rechazados = 0;
    for (quint64 s = primera; s < primera + quint64(semillas); ++s)
        for (int hecho = 0, vuelta = 0; hecho < pasos; ++vuelta) {
            const quint64 semilla = s * 1000003u + quint64(vuelta);
            const int tanda = std::min(racha, pasos - hecho);
            const std::vector<Paso> p = Genera(semilla, tanda);
            const Informe i = Ejecuta(p);
            hechos += qint64(i.relato.size());
            rechazados += i.rechazados;
            if (!i.bien) {
                QString como;
                const std::vector<Paso> encogida = Encoge(p, i, &como);
                const QString desdeElPrincipio =
                    QStringLiteral("TORVEX_SECUENCIA_SEMILLA=%1 TORVEX_SECUENCIA_SEMILLAS=%2 TORVEX_SECUENCIA_PASOS=%3 "
                                   "TORVEX_SECUENCIA_RACHA=%4%5 secuencia_larga --gtest_filter=SecuenciaLarga.HastaDondeSePida")
                        .arg(primera)
                        .arg(s - primera + 1)
                        .arg(pasos)
                        .arg(racha)
                        .arg(qEnvironmentVariableIsSet("TORVEX_SECUENCIA_AREA")
                                 ? QStringLiteral(" TORVEX_SECUENCIA_AREA=") + qEnvironmentVariable("TORVEX_SECUENCIA_AREA")
                                 : QString());
                ADD_FAILURE() << Describe(semilla, i, encogida, Ejecuta(encogida), como, desdeElPrincipio).toStdString();
                return;
            }
            hecho += tanda; // the steps drawn: the run's closing one comes besides
            std::cout << "semilla " << semilla << ": " << p.size() << " pasos bien (" << i.rechazados
                      << " rechazados), " << hechos << " en total, " << reloj.elapsed() / 1000 << " s" << std::endl;
        }
    std::cout << "secuencia: " << hechos << " pasos de " << semillas << " semillas, " << rechazados
              << " rechazados, nada hallado, " << reloj.elapsed() / 1000 << " s" << std::endl;
}

// A run written out (TORVEX_SECUENCIA_CASO names its file), run and, when it
// fails, shrunk with the time TORVEX_SECUENCIA_ENCOGER allows.
TEST(SecuenciaLarga, UnCaso)
{
    const QString fichero = qEnvironmentVariable("TORVEX_SECUENCIA_CASO");
    if (fichero.isEmpty())
        GTEST_SKIP() << "TORVEX_SECUENCIA_CASO no nombra ningún caso";
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fichero.toStdString();
    const std::vector<Paso> pasos = CasoDeTexto(QString::fromUtf8(f.readAll()));
    const Informe i = Ejecuta(pasos);
    std::cout << i.relato.join(u'\n').toStdString() << std::endl;
    // TORVEX_SECUENCIA_TEXTO: a file that gets the run written out, every choice made.
    if (const QString texto = qEnvironmentVariable("TORVEX_SECUENCIA_TEXTO"); !texto.isEmpty()) {
        QFile salida(texto);
        if (salida.open(QIODevice::WriteOnly))
            salida.write(TextoDeCaso(i.pasos).toUtf8());
    }
    if (!i.bien) {
        // Run by another process to see whether the case fails alone: it
        // says which check failed, and is not shrunk.
        if (qEnvironmentVariableIntValue("TORVEX_SECUENCIA_APARTE") == 1) {
            std::cout << "comprobación que falla: " << i.comprobacion.toStdString() << std::endl;
            ADD_FAILURE() << i.fallo.toStdString();
            return;
        }
        QString como;
        const std::vector<Paso> encogida = Encoge(pasos, i, &como);
        ADD_FAILURE() << Describe(0, i, encogida, Ejecuta(encogida), como).toStdString();
    }
}

// One run as CI runs it (TORVEX_SECUENCIA_AREA, none for the full mix;
// TORVEX_SECUENCIA_SEMILLA; TORVEX_SECUENCIA_PASOS), for scripts/semillas:
// whether its books held, how long it took, and every road it took, a
// line each ("camino: <road>").
TEST(SecuenciaLarga, CaminosDeUnaTanda)
{
    if (!qEnvironmentVariableIsSet("TORVEX_SECUENCIA_SEMILLA"))
        GTEST_SKIP() << "TORVEX_SECUENCIA_SEMILLA no nombra ninguna tanda";
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const quint64 semilla = quint64(entero("TORVEX_SECUENCIA_SEMILLA", 0));
    Limites l;
    l.area = qEnvironmentVariable("TORVEX_SECUENCIA_AREA");
    QElapsedTimer reloj;
    reloj.start();
    const std::vector<Paso> p = Genera(semilla, entero("TORVEX_SECUENCIA_PASOS", 150), l);
    const Informe i = Ejecuta(p);
    std::cout << "tanda: " << (i.bien ? "bien" : "falla") << ' ' << double(reloj.elapsed()) / 1000 << std::endl;
    if (!i.bien)
        std::cout << "paso " << i.paso + 1 << ": " << i.fallo.toStdString() << std::endl;
    // Asked to shrink (the time TORVEX_SECUENCIA_ENCOGER allows), a failing
    // run is written out shrunk, as the long run does.
    if (!i.bien && entero("TORVEX_SECUENCIA_ENCOGER", 0) > 0) {
        QString como;
        const std::vector<Paso> encogida = Encoge(p, i, &como);
        std::cout << Describe(semilla, i, encogida, Ejecuta(encogida), como).toStdString() << std::endl;
    }
    for (const QString &c : i.caminos)
        std::cout << "camino: " << c.toStdString() << std::endl;
}

// The search's choice (scripts/semillas): the runs tried, each a file of
// TORVEX_SECUENCIA_PROBADAS (named "<area or mezcla> <seed> <steps>.txt",
// as CaminosDeUnaTanda wrote it; CI's runs as they stand are kept), into
// the list TORVEX_SECUENCIA_TANDAS names. Fails, naming them, when some
// road no run tried takes twice.
TEST(SecuenciaLarga, EligeTandas)
{
    const QString carpeta = qEnvironmentVariable("TORVEX_SECUENCIA_PROBADAS");
    const QString salida = qEnvironmentVariable("TORVEX_SECUENCIA_TANDAS");
    if (carpeta.isEmpty() || salida.isEmpty())
        GTEST_SKIP() << "TORVEX_SECUENCIA_PROBADAS y TORVEX_SECUENCIA_TANDAS no nombran la búsqueda";
    std::vector<TandaProbada> probadas;
    // CI's runs first, as the list has them; then the others, by name.
    std::vector<TandaDeCi> orden = TandasDeCi();
    const size_t deCi = orden.size();
    QStringList nombres = QDir(carpeta).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &n : nombres) {
        const QStringList p = n.chopped(4).split(u' ');
        if (p.size() != 3)
            continue;
        TandaDeCi t{p[0] == QLatin1String("mezcla") ? QString() : p[0], p[1].toULongLong(), p[2].toInt(), {}};
        if (std::none_of(orden.begin(), orden.begin() + qsizetype(deCi),
                         [&](const TandaDeCi &x) { return x.Nombre() == t.Nombre(); }))
            orden.push_back(t);
    }
    size_t fijas = 0;
    for (size_t k = 0; k < orden.size(); ++k) {
        const TandaDeCi &t = orden[k];
        QFile f(QStringLiteral("%1/%2 %3.txt").arg(carpeta, t.Nombre()).arg(t.pasos));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no se probó la tanda " << t.Nombre().toStdString();
            continue;
        }
        TandaProbada p{t, 0, {}};
        bool bien = false;
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (linea.startsWith(QLatin1String("tanda: "))) {
                bien = linea.section(u' ', 1, 1) == QLatin1String("bien");
                p.segundos = linea.section(u' ', 2, 2).toDouble();
            } else if (linea.startsWith(QLatin1String("camino: "))) {
                p.caminos.insert(linea.mid(8));
            }
        }
        if (!bien) {
            // A run whose books fail is no run for CI: the failure is told.
            ADD_FAILURE() << "la tanda " << t.Nombre().toStdString() << " falla (vea su salida)";
            continue;
        }
        p.tanda.caminos.clear();
        probadas.push_back(std::move(p));
        if (k < deCi)
            ++fijas;
    }
    const Eleccion e = EligeTandas(probadas, fijas, CaminosQueTomar());
    QFile f(salida);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) << salida.toStdString();
    f.write(TextoDeTandas(e.tandas).toUtf8());
    double segundos = 0;
    for (const TandaDeCi &t : e.tandas)
        for (const TandaProbada &p : probadas)
            if (p.tanda.Nombre() == t.Nombre())
                segundos += p.segundos;
    QStringList elegidas;
    for (size_t k = fijas; k < e.tandas.size(); ++k)
        elegidas << e.tandas[k].Nombre();
    std::cout << "tandas de CI: " << e.tandas.size() << " (" << fijas << " de antes"
              << (elegidas.isEmpty() ? QString() : QStringLiteral("; nuevas: ") + elegidas.join(QStringLiteral(", ")))
                     .toStdString()
              << "), " << segundos << " s de tandas" << std::endl;
    EXPECT_TRUE(e.sinCubrir.isEmpty()) << "caminos que ninguna pareja de tandas probadas toma: "
                                       << e.sinCubrir.join(QStringLiteral("; ")).toStdString();
}

// The roads the written cases took (TORVEX_SECUENCIA_CAMINOS_ESCRITOS names
// the file test_secuencia wrote with TORVEX_SECUENCIA_CAMINOS set), and how
// many of the seeds' runs, TORVEX_SECUENCIA_PASOS steps each, take each one
// in a step done or refused; the runs' own failures said, not shrunk. The
// roads least taken first.
TEST(SecuenciaLarga, Caminos)
{
    const QString escritos = qEnvironmentVariable("TORVEX_SECUENCIA_CAMINOS_ESCRITOS");
    if (escritos.isEmpty())
        GTEST_SKIP() << "TORVEX_SECUENCIA_CAMINOS_ESCRITOS no nombra los caminos de los casos escritos";
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    QFile f(escritos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << escritos.toStdString();
    std::set<QString> deLosCasos;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = linea.indexOf(u'\t');
        if (tab > 0 && linea.left(tab) != QLatin1String("nada"))
            deLosCasos.insert(linea.mid(tab + 1));
    }
    const quint64 primera = quint64(entero("TORVEX_SECUENCIA_SEMILLA", 1000));
    const int semillas = entero("TORVEX_SECUENCIA_SEMILLAS", 1);
    const int pasos = entero("TORVEX_SECUENCIA_PASOS", 2000);
    const int racha = entero("TORVEX_SECUENCIA_RACHA", 250);
    std::map<QString, std::pair<int, int>> vistos; // road -> seeds, steps
    for (quint64 s = primera; s < primera + quint64(semillas); ++s) {
        std::set<QString> enLaSemilla;
        for (int hecho = 0, vuelta = 0; hecho < pasos; ++vuelta) {
            const quint64 semilla = s * 1000003u + quint64(vuelta);
            const int tanda = std::min(racha, pasos - hecho);
            const std::vector<Paso> p = Genera(semilla, tanda);
            // The roads as the run notes them, the questions it was asked with them.
            const QString notas = test::workDir() + QStringLiteral("/caminos-de-la-semilla.txt");
            QFile::remove(notas);
            qputenv("TORVEX_SECUENCIA_CAMINOS", notas.toLocal8Bit());
            const Informe i = Ejecuta(p);
            qunsetenv("TORVEX_SECUENCIA_CAMINOS");
            QFile n(notas);
            if (n.open(QIODevice::ReadOnly | QIODevice::Text))
                for (const QString &linea : QString::fromUtf8(n.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
                    const qsizetype tab = linea.indexOf(u'\t');
                    if (tab <= 0 || linea.left(tab) == QLatin1String("nada"))
                        continue;
                    ++vistos[linea.mid(tab + 1)].second;
                    enLaSemilla.insert(linea.mid(tab + 1));
                }
            n.remove();
            if (!i.bien)
                std::cout << "semilla " << semilla << ", paso " << i.paso + 1 << ": " << i.fallo.toStdString() << std::endl;
            hecho += tanda; // the steps drawn: the run's closing one comes besides
        }
        for (const QString &c : enLaSemilla)
            ++vistos[c].first;
        std::cout << "semilla " << s << ": " << enLaSemilla.size() << " caminos" << std::endl;
    }
    std::vector<std::pair<std::pair<int, int>, QString>> tabla;
    for (const QString &c : deLosCasos)
        tabla.push_back({vistos[c], c});
    std::sort(tabla.begin(), tabla.end());
    int pocos = 0;
    for (const auto &[n, c] : tabla) {
        pocos += n.first * 2 < semillas;
        std::cout << n.first << "/" << semillas << " semillas, " << n.second << " pasos\t" << c.toStdString() << std::endl;
    }
    std::cout << "caminos de los casos escritos: " << tabla.size() << ", en menos de la mitad de las semillas: " << pocos
              << std::endl;
    // Every road the runs took, the written cases' or not.
    for (const auto &[c, n] : vistos)
        std::cout << "todos: " << n.first << "/" << semillas << " semillas, " << n.second << " pasos\t" << c.toStdString()
                  << std::endl;
}
