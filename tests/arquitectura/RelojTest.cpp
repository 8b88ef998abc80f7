// The wall clock is read in one place: the scan over a small tree first,
// then over the source tree itself.
#include "arquitectura/Rastreo.h"
#include "arquitectura/Reloj.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
namespace fs = std::filesystem;

// Reads are also planted where they must not be reported: in the two exempted files, under tests
// and bench, and in a folder that holds a CMakeCache.txt, which may be empty.
TEST(Reloj, SeNombraCadaLecturaDelRelojFueraDelRelojUnico)
{
    const fs::path raiz = test::freshDir(QStringLiteral("reloj")).toStdString();
    rastreo::EscribeArbol(raiz, {
        {"platform/core/Reloj.cpp", "QDateTime Ahora() { return QDateTime::currentDateTime(); }\n"},
        {"platform/registry/BilleteLanzamiento.h", "QDateTime a = QDateTime::currentDateTimeUtc();\n"},
        {"platform/dao/Motor.cpp",
         "// QDateTime::currentDateTime() in a comment\n"
         "const char *t = \"QDate::currentDate()\";\n"
         "/* std::time(nullptr)\n   QTime::currentTime() */\n"
         "QString copia = ruta + QDateTime::currentDateTime().toString();\n"},
        {"pos/Caja.cpp", "QDate d = QDate::currentDate(); auto t = std::chrono::system_clock::now();\n"
                         "time_t s = time(nullptr);\nqint64 m = QDateTime::currentMSecsSinceEpoch();\n"
                         "QDate hoy = Hoy(); bool unaFecha = fecha.isValid(); // currentDate()\n"},
        {"tests/data/FechaTest.cpp", "QDate d = QDate::currentDate();\n"},
        {"bench/Banco.cpp", "auto t = std::chrono::system_clock::now();\n"},
        {"build/CMakeCache.txt", ""},
        {"build/pos/moc_Caja.cpp", "QDate d = QDate::currentDate();\n"},
    });
    const std::vector<std::string> esperadas = {
        "platform/dao/Motor.cpp:5: QString copia = ruta + QDateTime::currentDateTime().toString();",
        "pos/Caja.cpp:1: QDate d = QDate::currentDate(); auto t = std::chrono::system_clock::now();",
        "pos/Caja.cpp:2: time_t s = time(nullptr);",
        "pos/Caja.cpp:3: qint64 m = QDateTime::currentMSecsSinceEpoch();",
    };
    EXPECT_EQ(reloj::Lecturas(raiz), esperadas);
}

// The snippets above do not trip this scan, as the walk leaves out the top tests folder.
TEST(Reloj, ElCodigoDelProgramaLeeLaHoraSoloDelRelojUnico)
{
    const std::vector<std::string> lecturas = reloj::Lecturas(TORVEX_SOURCE_DIR);
    EXPECT_TRUE(lecturas.empty()) << rastreo::EnLineas(lecturas);
}
