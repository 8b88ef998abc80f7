// The longer run: seeds and steps as scripts/secuencia asks, through the
// environment (TORVEX_SECUENCIA_SEMILLA, TORVEX_SECUENCIA_SEMILLAS,
// TORVEX_SECUENCIA_PASOS, TORVEX_SECUENCIA_RACHA). Not part of ctest.

#include "secuencia/OtroPuesto.h"
#include "secuencia/Secuencia.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <iostream>

using namespace torvex;
using namespace torvex::secuencia;

namespace {
int entero(const char *variable, int porDefecto)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : porDefecto;
}
} // namespace

// Run by the runs as their second workstation: the steps it is handed, on
// the company of the run that started it.
TEST(SecuenciaOtroPuesto, TrabajaLosPasosQueLeDan)
{
    if (!OtroPuesto::EsEste())
        GTEST_SKIP() << "the second workstation of a run, started by it";
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    OtroPuesto::Trabaja();
}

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
            const std::vector<Paso> p = Genera(semilla, std::min(racha, pasos - hecho));
            const Informe i = Ejecuta(p);
            hechos += qint64(i.relato.size());
            rechazados += i.rechazados;
            if (!i.bien) {
                const std::vector<Paso> encogida = Encoge(p, i);
                ADD_FAILURE() << Describe(semilla, i, encogida, Ejecuta(encogida)).toStdString();
                return;
            }
            hecho += int(p.size());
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
