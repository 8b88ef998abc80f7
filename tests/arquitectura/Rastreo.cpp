#include "arquitectura/Rastreo.h"

#include <algorithm>
#include <fstream>

namespace torvex::rastreo {

namespace fs = std::filesystem;

namespace {

bool fuera(const fs::path &relativa)
{
    const std::string primera = relativa.begin()->string();
    return primera == "tests" || primera == "bench" || primera == "cmake" || primera.starts_with('.');
}

// The line without its comments and string literals; `enComentario` carries
// a block comment over lines.
std::string codigo(const std::string &linea, bool &enComentario, Textos textos)
{
    std::string out;
    for (size_t i = 0; i < linea.size(); ++i) {
        if (enComentario) {
            if (linea.compare(i, 2, "*/") == 0) {
                enComentario = false;
                ++i;
            }
            continue;
        }
        if (linea.compare(i, 2, "//") == 0)
            break;
        if (linea.compare(i, 2, "/*") == 0) {
            enComentario = true;
            ++i;
            continue;
        }
        if (linea[i] == '"' || linea[i] == '\'') {
            const char cierre = linea[i];
            out += ' ';
            for (++i; i < linea.size() && linea[i] != cierre; ++i) {
                if (textos == Textos::Dentro)
                    out += linea[i];
                if (linea[i] == '\\')
                    ++i;
            }
            out += ' ';
            continue;
        }
        out += linea[i];
    }
    return out;
}

} // namespace

std::vector<std::string> Rastrea(const fs::path &raiz, const std::regex &patron,
                                 const std::function<bool(const std::string &relativa)> &permitido, Textos textos)
{
    std::vector<std::string> out;
    for (auto i = fs::recursive_directory_iterator(raiz); i != fs::recursive_directory_iterator(); ++i) {
        const fs::path relativa = fs::relative(i->path(), raiz);
        if (i->is_directory()) {
            if (fuera(relativa) || fs::exists(i->path() / "CMakeCache.txt"))
                i.disable_recursion_pending();
            continue;
        }
        const std::string ext = i->path().extension().string();
        if ((ext != ".cpp" && ext != ".h") || fuera(relativa) || (permitido && permitido(relativa.generic_string())))
            continue;
        std::ifstream f(i->path());
        std::string linea;
        bool enComentario = false;
        for (int n = 1; std::getline(f, linea); ++n)
            if (std::regex_search(codigo(linea, enComentario, textos), patron))
                out.push_back(relativa.generic_string() + ':' + std::to_string(n) + ": " + linea);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void EscribeArbol(const fs::path &raiz, std::initializer_list<std::pair<const char *, const char *>> ficheros)
{
    for (const auto &[ruta, texto] : ficheros) {
        fs::create_directories((raiz / ruta).parent_path());
        std::ofstream(raiz / ruta) << texto;
    }
}

std::string EnLineas(const std::vector<std::string> &halladas)
{
    std::string texto;
    for (const std::string &l : halladas)
        texto += l + '\n';
    return texto;
}

} // namespace torvex::rastreo
