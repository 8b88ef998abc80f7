// The longer run: seeds and steps as scripts/secuencia asks, through the
// environment (TORVEX_SECUENCIA_SEMILLA, TORVEX_SECUENCIA_SEMILLAS,
// TORVEX_SECUENCIA_PASOS, TORVEX_SECUENCIA_RACHA); how often those runs
// take the roads of the written cases. Not part of ctest.

#include "secuencia/Caminos.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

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
                const std::vector<Paso> encogida = Encoge(p, i);
                ADD_FAILURE() << Describe(semilla, i, encogida, Ejecuta(encogida)).toStdString();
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
        const std::vector<Paso> encogida = Encoge(pasos, i);
        ADD_FAILURE() << Describe(0, i, encogida, Ejecuta(encogida)).toStdString();
    }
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
