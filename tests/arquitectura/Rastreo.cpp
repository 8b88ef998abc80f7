/*
 * Lists the lines, or the statements, of a source tree whose code satisfies a pattern or a
 * predicate. Both scans share one walk that picks the files and one function that strips a line of
 * comments and, unless asked otherwise, of literals. That function carries the state of a block
 * comment from line to line, so a file's lines must go through it in order, with a fresh flag for
 * each file. Findings are sorted because a directory walk has no fixed order.
 */
#include "arquitectura/Rastreo.h"

#include <algorithm>
#include <fstream>

namespace torvex::rastreo {

namespace fs = std::filesystem;

namespace {

// Only the first component of the path counts: "tests/a.cpp" is out, while "pos/tests/a.cpp" is
// read. The path must not be empty, as its first component is taken unchecked.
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
                // Together with the loop's own step this passes both characters of the mark.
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
            // The loop stops on the closing quote and the outer step passes it. The blanks put on
            // either side keep the code around a literal from running together.
            for (++i; i < linea.size() && linea[i] != cierre; ++i) {
                if (textos == Textos::Dentro)
                    out += linea[i];
                // The character after a backslash is skipped, so an escaped quote does not end the
                // literal. With Textos::Dentro the backslash is kept and the character after it is
                // not.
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

// Each .h and .cpp file of the program's own code below `raiz`, with its
// path under it.
void recorre(const fs::path &raiz, const std::function<bool(const std::string &relativa)> &permitido,
             const std::function<void(const fs::path &, const std::string &relativa)> &cada)
{
    for (auto i = fs::recursive_directory_iterator(raiz); i != fs::recursive_directory_iterator(); ++i) {
        const fs::path relativa = fs::relative(i->path(), raiz);
        if (i->is_directory()) {
            // A build tree is known by its CMakeCache.txt, whatever its name or depth. The
            // recursion has to be called off before the iterator advances, or the folder is
            // entered.
            if (fuera(relativa) || fs::exists(i->path() / "CMakeCache.txt"))
                i.disable_recursion_pending();
            continue;
        }
        const std::string ext = i->path().extension().string();
        // An empty `permitido` lets every file through; calling it unchecked would throw.
        if ((ext != ".cpp" && ext != ".h") || fuera(relativa) || (permitido && permitido(relativa.generic_string())))
            continue;
        cada(i->path(), relativa.generic_string());
    }
}

} // namespace

// The pattern sees the stripped line but the entry shows the line as written. Sorting is by text,
// so "a.cpp:10:" comes before "a.cpp:9:".
std::vector<std::string> Rastrea(const fs::path &raiz, const std::regex &patron,
                                 const std::function<bool(const std::string &relativa)> &permitido, Textos textos)
{
    std::vector<std::string> out;
    recorre(raiz, permitido, [&](const fs::path &ruta, const std::string &relativa) {
        std::ifstream f(ruta);
        std::string linea;
        bool enComentario = false;
        for (int n = 1; std::getline(f, linea); ++n)
            if (std::regex_search(codigo(linea, enComentario, textos), patron))
                out.push_back(relativa + ':' + std::to_string(n) + ": " + linea);
    });
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> RastreaSentencias(const fs::path &raiz, const std::function<bool(const std::string &)> &es,
                                           const std::function<bool(const std::string &relativa)> &permitido)
{
    std::vector<std::string> out;
    recorre(raiz, permitido, [&](const fs::path &ruta, const std::string &relativa) {
        std::ifstream f(ruta);
        std::string linea, sentencia;
        bool enComentario = false;
        int desde = 0;
        const auto cierra = [&] {
            while (!sentencia.empty() && sentencia.back() == ' ')
                sentencia.pop_back();
            if (!sentencia.empty() && es(sentencia))
                out.push_back(relativa + ':' + std::to_string(desde) + ": " + sentencia);
            sentencia.clear();
        };
        for (int n = 1; std::getline(f, linea); ++n) {
            // A preprocessor line is no statement.
            if (const size_t p = linea.find_first_not_of(" \t"); p != std::string::npos && linea[p] == '#')
                continue;
            for (const char c : codigo(linea, enComentario, Textos::Fuera)) {
                // The ";" inside a for header also cuts: "for (int i = 0; i < 3; ++i) {" gives
                // "for (int i = 0", "i < 3" and "++i)".
                if (c == ';' || c == '{' || c == '}') {
                    cierra();
                    continue;
                }
                // Blanks run together, as the statement reads on one line.
                if ((c == ' ' || c == '\t') && (sentencia.empty() || sentencia.back() == ' '))
                    continue;
                // Leading blanks were dropped just above, so this is the line of the statement's
                // first real character.
                if (sentencia.empty())
                    desde = n;
                sentencia += c == '\t' ? ' ' : c;
            }
            // The line break becomes a blank, or the last word of one line would join the first of
            // the next.
            if (!sentencia.empty() && sentencia.back() != ' ')
                sentencia += ' ';
        }
        // Whatever follows the last ";" or brace is still offered when the file ends.
        cierra();
    });
    std::sort(out.begin(), out.end());
    return out;
}

void EscribeArbol(const fs::path &raiz, std::initializer_list<std::pair<const char *, const char *>> ficheros)
{
    for (const auto &[ruta, texto] : ficheros) {
        fs::create_directories((raiz / ruta).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a scan opens the file.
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
