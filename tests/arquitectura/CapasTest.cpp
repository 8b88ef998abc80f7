// The layering checked over small trees that break it one way each, then
// over the source tree itself.
#include "arquitectura/Capas.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

using namespace torvex;
namespace fs = std::filesystem;

namespace {

using Ficheros = std::vector<std::pair<const char *, const char *>>; // path, text

// A tree whose every include and link points down or stays within its rank
// without a cycle, with what the check passes over: tests, benchmarks, a
// build tree, a hidden folder, headers from outside, a folder without code.
const Ficheros base = {
    {"platform/core/Reloj.h", ""},
    {"platform/core/Reloj.cpp", "#include \"Reloj.h\"\n#include <QDate>\n#include \"ui_Reloj.h\"\n"},
    {"platform/core/CMakeLists.txt", "torvex_library(torvex_core SOURCES Reloj.cpp)\n"},
    {"platform/ui/Dialogos.h", "#  include \"platform/core/Reloj.h\"\n"},
    {"platform/ui/CMakeLists.txt",
     "torvex_library(torvex_ui\n  SOURCES Dialogos.cpp\n  DEPS torvex_core Qt6::Widgets)\n"},
    {"data/Filas.h", "#include \"platform/ui/Dialogos.h\"\n"},
    {"data/Filas.cpp", "// #include \"session/inicio/Estado.h\"\nconst char *t = \"#include \\\"programs/x.h\\\"\";\n"},
    {"data/CMakeLists.txt", "# torvex_library(torvex_viejo DEPS torvex_session)\n"
                            "torvex_library(torvex_data SOURCES Filas.cpp DEPS torvex_ui)\n"},
    {"data/companias/Empresas.cpp", "#include \"data/Filas.h\"\n"},
    {"session/inicio/Estado.h", "#include \"data/companias/Empresas.h\"\n"},
    {"session/CMakeLists.txt", "torvex_library(torvex_session SOURCES Estado.cpp DEPS torvex_data)\n"},
    {"documents/motor/Documento.h", "#include \"session/inicio/Estado.h\"\n"},
    {"exchange/comun/Ventana.h", "#include \"documents/motor/Documento.h\"\n"},
    {"tools/reparacion/REPARA.cpp", "#include \"exchange/comun/Ventana.h\"\n"},
    {"programs/TORVEX/main.cpp", "#include \"tools/reparacion/REPARA.h\"\n"},
    {"programs/Produccion/CMakeLists.txt", "torvex_program(Produccion SOURCES main.cpp DEPS torvex_session)\n"},
    {"tests/data/FilasTest.cpp", "#include \"programs/TORVEX/Arranque.h\"\n"},
    {"bench/Banco.cpp", "#include \"programs/TORVEX/Arranque.h\"\n"},
    {"build/CMakeCache.txt", ""},
    {"build/data/moc_Filas.cpp", "#include \"programs/TORVEX/Arranque.h\"\n"},
    {".git/x.cpp", "#include \"programs/TORVEX/Arranque.h\"\n"},
    {"cmake/TorvexTargets.cmake", ""},
};

fs::path arbol(const Ficheros &anadidos)
{
    // Each case asks for the same directory name while the files are opened for appending, so the
    // expected line numbers depend on starting from an empty directory.
    const fs::path raiz = test::freshDir(QStringLiteral("arbol")).toStdString();
    for (const Ficheros *lista : {&base, &anadidos})
        for (const auto &[ruta, texto] : *lista) {
            fs::create_directories((raiz / ruta).parent_path());
            // Opening creates the file even when the text is empty, which is all
            // build/CMakeCache.txt needs to mark a build tree. The temporary stream closes at the
            // end of the statement, so the text is on disk before Revisa reads it.
            std::ofstream(raiz / ruta, std::ios::app) << texto;
        }
    return raiz;
}

} // namespace

TEST(Capas, CadaIncluidoOEnlaceQueSubeOCierraUnCicloSeNombra)
{
    // One small tree and the exact messages it must give. Lists left empty are checked as well, so
    // a case also fails when its fault shows up under a second heading.
    struct Caso {
        const char *que;
        Ficheros anadidos;
        std::vector<std::string> haciaArriba, ciclos, sinRango;
    };
    // Each case after the first adds the least that breaks one rule. For the cycle between
    // exchange and tools one include is enough, because base already has
    // tools/reparacion/REPARA.cpp including exchange/comun/Ventana.h; the two proofs then come in
    // the order of their folder pairs, exchange to tools first. The messages quote the include as
    // it was written, so the relative case keeps its ../../ although the edge is resolved to
    // session. The ranks in the texts are those of CapasDeTorVex and have to change with them.
    const Caso casos[] = {
        {"en capas", {}, {}, {}, {}},
        {"sube",
         {{"data/companias/Empresas.cpp", "#include \"session/inicio/Estado.h\"\n"}},
         {"data/companias/Empresas.cpp:2: includes session/inicio/Estado.h: data (rank 2) may not use session "
          "(rank 3)"},
         {},
         {}},
        {"sube entre ángulos",
         {{"documents/motor/Calculo.cpp", "#include <programs/TORVEX/Arranque.h>\n"}},
         {"documents/motor/Calculo.cpp:1: includes programs/TORVEX/Arranque.h: documents (rank 4) may not use "
          "programs (rank 5)"},
         {},
         {}},
        {"sube por una ruta relativa",
         {{"data/companias/Relativa.cpp", "#include \"../../session/inicio/Estado.h\"\n"}},
         {"data/companias/Relativa.cpp:1: includes ../../session/inicio/Estado.h: data (rank 2) may not use session "
          "(rank 3)"},
         {},
         {}},
        {"incluye las pruebas",
         {{"platform/core/Prueba.cpp", "#include \"tests/support/TestEnv.h\"\n"}},
         {"platform/core/Prueba.cpp:1: includes tests/support/TestEnv.h: tests is outside the layering"},
         {},
         {}},
        {"enlaza hacia arriba",
         {{"data/CMakeLists.txt",
           "target_link_libraries(torvex_data PRIVATE torvex_session torvex_programa_produccion)\n"}},
         {"data/CMakeLists.txt: torvex_data links torvex_session: data (rank 2) may not use session (rank 3)",
          "data/CMakeLists.txt: torvex_data links torvex_programa_produccion: data (rank 2) may not use programs "
          "(rank 5)"},
         {},
         {}},
        {"ciclo entre carpetas del mismo rango",
         {{"exchange/traspaso/TRASPASO.cpp", "#include \"tools/comun/Colores.h\"\n"}},
         {},
         {"cycle between exchange tools:\n"
          "  exchange/traspaso/TRASPASO.cpp:1: includes tools/comun/Colores.h\n"
          "  tools/reparacion/REPARA.cpp:1: includes exchange/comun/Ventana.h"},
         {}},
        {"ciclo dentro de una carpeta",
         {{"documents/grabacion/Despacho.cpp", "#include \"documents/motor/Documento.h\"\n"},
          {"documents/motor/Motor.cpp", "#include \"documents/grabacion/Despacho.h\"\n"}},
         {},
         {"cycle between documents/grabacion documents/motor:\n"
          "  documents/grabacion/Despacho.cpp:1: includes documents/motor/Documento.h\n"
          "  documents/motor/Motor.cpp:1: includes documents/grabacion/Despacho.h"},
         {}},
        {"carpeta sin rango",
         {{"nuevo/Pieza.cpp", "#include \"data/Filas.h\"\n"}},
         {},
         {},
         {"nuevo: a folder with code and no rank in the layering"}},
    };
    for (const Caso &c : casos) {
        // Adds the case's name to any failure below, since all the cases share the same lines.
        SCOPED_TRACE(c.que);
        const capas::Informe r = capas::Revisa(arbol(c.anadidos), capas::CapasDeTorVex());
        // The vectors are compared element by element, so the order of the messages is part of
        // what is expected: edges follow the sorted files, with the links after all the includes.
        EXPECT_EQ(r.haciaArriba, c.haciaArriba);
        EXPECT_EQ(r.ciclos, c.ciclos);
        EXPECT_EQ(r.sinRango, c.sinRango);
        // Only the first case expects three empty lists, and so it is the one where Limpio must be
        // true.
        EXPECT_EQ(r.Limpio(), c.haciaArriba.empty() && c.ciclos.empty() && c.sinRango.empty());
    }
}

// Runs the same check with the same ranks over the real sources, so an include or link that breaks
// the layering fails here, with its file named in the output.
TEST(Capas, ElArbolDeFuentesRespetaSusCapas)
{
    const capas::Informe r = capas::Revisa(TORVEX_SOURCE_DIR, capas::CapasDeTorVex());
    // A tree with nothing in it would also come out without faults. The floor on the number of
    // edges keeps a wrong root or a scan that finds no includes from passing as a good result.
    EXPECT_GT(r.aristas, 5000u) << "the tree was not read";
    EXPECT_TRUE(r.Limpio()) << r.Texto();
}
