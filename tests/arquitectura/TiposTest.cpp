// One definition per type name: what counts as a definition in one source,
// small trees that repeat a name one way each, then the source tree itself.
#include "arquitectura/Tipos.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

using namespace torvex;
namespace fs = std::filesystem;

namespace {

// Folds name and line into one string, so a single vector comparison checks the names, their line
// numbers and the order they were found in, and a failure prints them readably.
std::vector<std::string> nombres(const std::string &fuente)
{
    std::vector<std::string> l;
    for (const tipos::Definicion &d : tipos::Definiciones(fuente))
        l.push_back(d.nombre + "@" + std::to_string(d.linea));
    return l;
}

} // namespace

TEST(Tipos, SoloCuentanLasDefinicionesDelAmbitoDeUnEspacio)
{
    const char *fuente = R"(#include <QString>
#define TABLA(x) struct x { int a; };
namespace torvex::masters {
struct LineaExtracto;                 // declared only
struct LineaExtracto {
    struct Interna { int b; };        // nested
    class Otra;
    friend class Amiga;
};
class [[nodiscard]] Ventana final : public QWidget, private Base<int, 2> {
};
template <typename T, class U> struct Par { T t; U u; };
template <> struct Par<int, int> { };
enum class Lado { Compras, Ventas };
struct stat *usa(struct stat *s);
namespace {
struct Oculta { };
}
inline namespace v2 { struct Version { }; }
namespace fs = std::filesystem;
const char *t = "struct Texto { };";
// struct Comentada { };
/* class Bloque { }; */
void f() { struct Local { }; }
union Valor { int i; double d; };
}
struct Global { };
extern "C" { struct DeC { }; }
namespace a { namespace b {
class Hondo { };
} }
)";
    // What the list pins beyond the names: an attribute, "final" and a base list don't blur
    // Ventana; a union counts like a struct; an inline namespace stays in the full name; extern
    // "C" adds no scope, so DeC is global; and line numbers stay right after the skipped lines.
    EXPECT_EQ(nombres(fuente), (std::vector<std::string>{
                                   "torvex::masters::LineaExtracto@5",
                                   "torvex::masters::Ventana@10",
                                   "torvex::masters::Par@12",
                                   "torvex::masters::v2::Version@19",
                                   "torvex::masters::Valor@25",
                                   "::Global@27",
                                   "::DeC@28",
                                   "a::b::Hondo@30",
                               }));
}

TEST(Tipos, UnNombreDefinidoEnDosFicherosDeUnProgramaSeNombra)
{
    using Ficheros = std::vector<std::pair<const char *, const char *>>;
    // The struct stands on the second line of this text, hence the ":2" after each file expected
    // below.
    const char *extracto = "namespace torvex::masters {\nstruct LineaExtracto { double debe; };\n}\n";
    struct Caso {
        const char *que;
        Ficheros ficheros;
        std::vector<std::string> repetidas;
    };
    // An empty expected list means the tree holds no clash. The whole result is compared, so the
    // order of the files within a line matters as well as the names.
    const Caso casos[] = {
        {"dos carpetas compartidas",
         {{"masters/clientes/ExtractoCliente.h", extracto}, {"masters/proveedores/ExtractoCuenta.h", extracto}},
         {"torvex::masters::LineaExtracto: masters/clientes/ExtractoCliente.h:2, "
          "masters/proveedores/ExtractoCuenta.h:2"}},
        {"un programa y lo compartido",
         {{"masters/clientes/ExtractoCliente.h", extracto}, {"programs/TORVEX/Extracto.cpp", extracto}},
         {"torvex::masters::LineaExtracto: masters/clientes/ExtractoCliente.h:2, programs/TORVEX/Extracto.cpp:2"}},
        {"dos ficheros de un programa",
         {{"programs/TORVEX/A.cpp", extracto}, {"programs/TORVEX/sub/B.cpp", extracto}},
         {"torvex::masters::LineaExtracto: programs/TORVEX/A.cpp:2, programs/TORVEX/sub/B.cpp:2"}},
        {"dos programas, cada uno el suyo",
         {{"programs/TORVEX/Extracto.cpp", extracto}, {"programs/Produccion/Extracto.cpp", extracto}},
         {}},
        {"espacios distintos",
         {{"masters/clientes/A.h", extracto},
          {"masters/proveedores/B.h", "namespace torvex::compras {\nstruct LineaExtracto { };\n}\n"}},
         {}},
        {"anónimos y declaraciones",
         {{"masters/clientes/A.cpp", "namespace torvex::masters {\nnamespace {\nstruct Fila { };\n}\n}\n"},
          {"masters/proveedores/B.cpp", "namespace torvex::masters {\nnamespace {\nstruct Fila { };\n}\n}\n"},
          {"masters/proveedores/C.h", "namespace torvex::masters {\nstruct LineaExtracto;\n}\n"},
          {"masters/clientes/D.h", extracto}},
         {}},
        {"pruebas, bancos y compilaciones aparte",
         {{"masters/clientes/A.h", extracto},
          {"tests/masters/A.cpp", extracto},
          {"bench/A.cpp", extracto},
          {"build/CMakeCache.txt", ""},
          {"build/masters/moc_A.cpp", extracto},
          {".git/A.cpp", extracto}},
         {}},
    };
    for (const Caso &c : casos) {
        // All cases ask for a folder of the same name, so they rely on getting it empty: files
        // left from the case before would show up as repeats.
        const fs::path raiz = test::freshDir(QStringLiteral("tipos")).toStdString();
        for (const auto &[ruta, texto] : c.ficheros) {
            // An ofstream doesn't create missing folders; without this the write would fail
            // silently and the tree would lack the file.
            fs::create_directories((raiz / ruta).parent_path());
            // The stream is a temporary, closed and flushed at the end of this statement, before
            // the tree is read.
            std::ofstream(raiz / ruta) << texto;
        }
        EXPECT_EQ(tipos::Repetidas(raiz), c.repetidas) << c.que;
    }
}

TEST(Tipos, ElArbolDeFuentesDefineCadaTipoUnaVez)
{
    // An empty list of repeats would also come from a root that holds no sources. Counting the
    // definitions under data/ first shows that the folder is there and that the parser finds types
    // in it.
    size_t definiciones = 0;
    for (const auto &e : fs::recursive_directory_iterator(fs::path(TORVEX_SOURCE_DIR) / "data"))
        if (e.path().extension() == ".h" || e.path().extension() == ".cpp") {
            std::ifstream in(e.path());
            definiciones += tipos::Definiciones(std::string(std::istreambuf_iterator<char>(in), {})).size();
        }
    EXPECT_GT(definiciones, 40u) << "the tree was not read";
    // Joined into one string so that a failure shows the repeated names together, with their files
    // and lines.
    std::string todas;
    for (const std::string &l : tipos::Repetidas(TORVEX_SOURCE_DIR))
        todas += l + "\n";
    EXPECT_EQ(todas, "");
}
