/*
 * Finds the classes, structs and unions that are defined under the same full name in more than one
 * file of a source tree. A source is cut into tokens, then one pass over them keeps a stack of
 * open braces to tell which definitions stand at namespace level and under what name. The tree
 * scan groups those definitions by name and reports the groups in which two places clash. Nothing
 * is preprocessed, so every branch of an #if is read.
 */
#include "arquitectura/Tipos.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace torvex::tipos {

namespace fs = std::filesystem;

namespace {

struct Token {
    std::string texto;
    // For a literal this is the line where it ends, as its line breaks are counted before the
    // token is stored.
    int linea;
};

bool esIdent(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which the bytes of
    // accented letters can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The source's tokens without comments, literals and preprocessor lines: a
// literal stays as one "\"" token, so that it still parts what it stood between.
std::vector<Token> tokens(const std::string &s)
{
    std::vector<Token> t;
    int linea = 1;
    // Blanks leave this set, so an indented "#" still opens a preprocessor line.
    bool inicioDeLinea = true;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++linea;
            inicioDeLinea = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && inicioDeLinea) {
            // To the end of the line, continuations included.
            while (i < n && s[i] != '\n') {
                // The backslash and the line break after it are passed together, and the line is
                // counted here. The break that ends the directive is left to the main loop, which
                // counts it.
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++linea;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        inicioDeLinea = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    ++linea;
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == 'R' && i + 1 < n && s[i + 1] == '"') {
            const size_t abre = s.find('(', i + 2);
            // The delimiter lies between the quote and the parenthesis: R"sql(...)sql" ends at
            // )sql" and nowhere sooner, so quotes and braces inside are not read as code. With no
            // end found, the rest of the source is taken as the literal.
            const std::string fin = ')' + s.substr(i + 2, abre - i - 2) + '"';
            const size_t cierra = abre == std::string::npos ? n : s.find(fin, abre);
            const size_t hasta = cierra == std::string::npos ? n : cierra + fin.size();
            linea += int(std::count(s.begin() + long(i), s.begin() + long(hasta), '\n'));
            t.push_back({"\"", linea});
            i = hasta;
            continue;
        }
        if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            ++i;
            while (i < n && s[i] != c) {
                if (s[i] == '\\')
                    ++i;
                else if (s[i] == '\n')
                    ++linea;
                ++i;
            }
            ++i;
            t.push_back({"\"", linea});
            continue;
        }
        if (esIdent(c)) {
            size_t j = i;
            // A quote inside the run is taken with it, so 1'000'000 is one token and does not open
            // a character literal.
            while (j < n && (esIdent(s[j]) || s[j] == '\''))
                ++j;
            t.push_back({s.substr(i, j - i), linea});
            i = j;
            continue;
        }
        // Kept as one token, so that a lone ":" after a type's name can be read as the start of
        // its base list.
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            t.push_back({"::", linea});
            i += 2;
            continue;
        }
        t.push_back({std::string(1, c), linea});
        ++i;
    }
    return t;
}

bool identificador(const std::string &t)
{
    return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}

// Skips an attribute list "[[...]]" or "alignas(...)" at `i`.
size_t saltaAtributos(const std::vector<Token> &t, size_t i)
{
    // Repeats until neither form follows, as several may stand in a row. Over "[[deprecated]]" the
    // depth goes 1, 2, 2, 1, 0 and the index ends just past the last bracket.
    for (;;) {
        if (i + 1 < t.size() && t[i].texto == "[" && t[i + 1].texto == "[") {
            int hondo = 0;
            do {
                hondo += t[i].texto == "[" ? 1 : t[i].texto == "]" ? -1 : 0;
                ++i;
            } while (i < t.size() && hondo > 0);
        } else if (i + 1 < t.size() && t[i].texto == "alignas" && t[i + 1].texto == "(") {
            int hondo = 0;
            ++i;
            do {
                hondo += t[i].texto == "(" ? 1 : t[i].texto == ")" ? -1 : 0;
                ++i;
            } while (i < t.size() && hondo > 0);
        } else {
            return i;
        }
    }
}

} // namespace

// Types inside a class, a function or an anonymous namespace are left out: their names do not meet
// those of another file.
std::vector<Definicion> Definiciones(const std::string &fuente)
{
    const std::vector<Token> t = tokens(fuente);
    // Each open brace: the namespace it opens ("" for an anonymous one), or
    // nothing for any other (a class, a function, an initializer).
    struct Llave {
        // Also true for extern "C", which adds no name to what it holds.
        bool espacio;
        bool anonimo;
        // A list, because "namespace a::b {" opens two names with a single brace.
        std::vector<std::string> nombres;
    };
    std::vector<Llave> llaves;
    std::vector<Definicion> out;
    // A brace that follows "namespace x" or extern "C" is one of these.
    std::optional<Llave> siguiente;
    const auto enEspacio = [&] {
        // With no brace open this is true, so the global scope counts as well.
        return std::all_of(llaves.begin(), llaves.end(), [](const Llave &l) { return l.espacio && !l.anonimo; });
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string &x = t[i].texto;
        if (x == "{") {
            llaves.push_back(siguiente.value_or(Llave{false, false, {}}));
            siguiente.reset();
            continue;
        }
        if (x == "}") {
            // Unbalanced braces can occur, for instance when both branches of an #if close the
            // same block, and popping an empty vector is undefined.
            if (!llaves.empty())
                llaves.pop_back();
            continue;
        }
        if (x == ";")
            siguiente.reset();
        // Literals are all the same token, so the text after extern is not looked at. Without the
        // brace it is a single declaration and opens nothing.
        if (x == "extern" && i + 2 < t.size() && t[i + 1].texto == "\"" && t[i + 2].texto == "{") {
            siguiente = Llave{true, false, {}};
            continue;
        }
        if (x == "namespace") {
            Llave l{true, false, {}};
            size_t j = saltaAtributos(t, i + 1);
            while (j < t.size() && identificador(t[j].texto)) {
                // An inline namespace keeps its name but not the keyword: "a::inline v1" gives a
                // and v1.
                if (t[j].texto != "inline")
                    l.nombres.push_back(t[j].texto);
                ++j;
                if (j < t.size() && t[j].texto == "::")
                    ++j;
            }
            if (j < t.size() && t[j].texto == "{") {
                l.anonimo = l.nombres.empty();
                siguiente = l;
                // The loop's step then lands on the "{", which pushes what was just prepared.
                i = j - 1;
            }
            continue; // an alias ("namespace fs = ...") opens nothing
        }
        if (x != "struct" && x != "class" && x != "union")
            continue;
        // "enum class" defines no class, and a friend declaration only names one.
        if (i > 0 && (t[i - 1].texto == "enum" || t[i - 1].texto == "friend"))
            continue;
        // Inside a template parameter list "class" names a parameter.
        if (i > 0 && (t[i - 1].texto == "<" || t[i - 1].texto == ","))
            continue;
        if (!enEspacio())
            continue;
        size_t j = saltaAtributos(t, i + 1);
        // An export macro before the name: the last identifier before the body wins.
        std::string nombre;
        // For "class MACRO Ventana final : public Base {" the name is first MACRO, then Ventana,
        // and the loop stops at final.
        while (j < t.size() && identificador(t[j].texto) && t[j].texto != "final") {
            nombre = t[j].texto;
            ++j;
        }
        // An unnamed struct has nothing to compare.
        if (nombre.empty() || j >= t.size())
            continue;
        if (t[j].texto == "final")
            ++j;
        bool define = j < t.size() && t[j].texto == "{";
        if (!define && j < t.size() && t[j].texto == ":") {
            // A base list up to the body; a ";" first makes it something else.
            size_t k = j + 1;
            while (k < t.size() && t[k].texto != "{" && t[k].texto != ";" && t[k].texto != "(")
                ++k;
            define = k < t.size() && t[k].texto == "{";
        }
        if (!define)
            continue; // declared, specialized ("<") or only used
        std::string completo;
        for (const Llave &l : llaves)
            for (const std::string &n : l.nombres)
                completo += n + "::";
        // A type X inside a and b is stored as "a::b::X", a global one as "::X". The index stays
        // at the keyword, so the loop goes on to meet the body's "{" and pushes it as a plain
        // brace; that is what hides nested types.
        out.push_back({completo.empty() ? "::" + nombre : completo + nombre, t[i].linea});
    }
    return out;
}

std::vector<std::string> Repetidas(const fs::path &raizDada)
{
    // The test for a top folder compares paths as written. A root given with a trailing "/" would
    // not equal the parent of its own entries, so it is put in normal form first.
    const fs::path raiz = fs::weakly_canonical(raizDada);
    // These names are skipped only directly under the root; the same name deeper down is read.
    static const std::set<std::string> fuera = {"tests", "bench", "build", "cmake", "scripts", "packaging"};
    // name -> where, and the program each place belongs to ("" for the shared tree)
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> donde;
    for (auto it = fs::recursive_directory_iterator(raiz); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path &p = it->path();
        const std::string hoja = p.filename().string();
        if (it->is_directory()) {
            const bool top = p.parent_path() == raiz;
            if ((!hoja.empty() && hoja[0] == '.') || (top && fuera.count(hoja)) || fs::exists(p / "CMakeCache.txt"))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = p.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp")
            continue;
        const fs::path relativa = p.lexically_relative(raiz);
        auto parte = relativa.begin();
        std::string programa;
        // "programs/Produccion/A.h" belongs to Produccion, while a file lying directly in programs
        // has no folder of its own and counts as shared.
        if (*parte == "programs" && std::next(parte) != relativa.end() && std::next(parte, 2) != relativa.end())
            programa = std::next(parte)->string();
        std::ifstream in(p, std::ios::binary);
        std::stringstream texto;
        texto << in.rdbuf();
        for (const Definicion &d : Definiciones(texto.str()))
            donde[d.nombre].push_back({relativa.generic_string() + ':' + std::to_string(d.linea), programa});
    }
    std::vector<std::string> out;
    for (auto &[nombre, sitios] : donde) {
        // Two places clash unless they are two programs' own.
        std::set<std::string> ficheros;
        bool choca = false;
        for (size_t a = 0; a < sitios.size(); ++a)
            for (size_t b = a + 1; b < sitios.size(); ++b) {
                // Cuts the line number off: "pos/A.h:12" becomes "pos/A.h". Two definitions in one
                // file, such as the branches of an #if, are no clash.
                const std::string fa = sitios[a].first.substr(0, sitios[a].first.rfind(':'));
                const std::string fb = sitios[b].first.substr(0, sitios[b].first.rfind(':'));
                // Both places need a program for the exception to hold, so a type in the shared
                // tree clashes with the same name in any program.
                const bool programasDistintos =
                    !sitios[a].second.empty() && !sitios[b].second.empty() && sitios[a].second != sitios[b].second;
                if (fa != fb && !programasDistintos)
                    choca = true;
            }
        if (!choca)
            continue;
        // One clashing pair is enough to list every place of the name. The sort makes the line
        // independent of the order of the walk; the names themselves come ordered from the map.
        std::sort(sitios.begin(), sitios.end());
        std::string l = nombre + ":";
        for (size_t k = 0; k < sitios.size(); ++k)
            l += (k ? ", " : " ") + sitios[k].first;
        out.push_back(l);
    }
    return out;
}

} // namespace torvex::tipos
