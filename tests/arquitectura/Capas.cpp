/*
 * Checks the folder layering by turning includes and library links into one list of
 * folder-to-folder edges and judging that list afterwards. Revisa walks the ranked top folders,
 * hands each CMakeLists.txt to Objetivos and each code file to inclusiones and destino, and makes
 * edges of the links once the walk is over, when the targets' folders are known. Edges that climb
 * or leave the layering become messages at once; the rest fill two graphs, top folders and folders
 * one level down, which ciclos searches. Folders and files are sorted before use, so the report
 * does not depend on the file system's order.
 */
#include "arquitectura/Capas.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

namespace torvex::capas {

namespace fs = std::filesystem;

// Built on the first call and shared by reference from then on. Folders of equal rank may use each
// other, so among the rank 4 folders the cycle search is what restrains them. A new top folder
// with code needs an entry in one of the two lists, or Revisa reports it in sinRango.
const Capas &CapasDeTorVex()
{
    // As the targets link today: each rank links only ranks below it, and the
    // feature folders link each other without a cycle.
    static const Capas c{{{"platform", 0},
                          {"resources", 1},
                          {"data", 2},
                          {"session", 3},
                          {"documents", 4},
                          {"masters", 4},
                          {"finance", 4},
                          {"reports", 4},
                          {"exchange", 4},
                          {"pos", 4},
                          {"tools", 4},
                          {"components", 4},
                          {"programs", 5},
                          {"packaging", 6}}, // what the package installs beside the programs
                         {"tests", "bench"}};
    return c;
}

// Unranked folders come first, then the edges that climb, then the cycles, whose messages span
// several lines themselves. With nothing to report the text is empty.
std::string Informe::Texto() const
{
    std::string t;
    for (const auto *lista : {&sinRango, &haciaArriba, &ciclos})
        for (const std::string &l : *lista)
            t += l + '\n';
    return t;
}

namespace {

struct Arista {
    std::string desde, hasta; // folders, relative to the root
    std::string prueba;       // where the code says so
};

std::string primera(const fs::path &relativa)
{
    return relativa.empty() ? std::string() : relativa.begin()->string();
}

// The top folder of a folder and the folder one level below the top that
// holds it (the top folder itself for what lies directly in it).
std::pair<std::string, std::string> carpetas(const fs::path &carpeta)
{
    // documents/motor/a gives {documents, documents/motor} and documents alone gives {documents,
    // documents}, so files lying directly in a top folder are a node of their own in the second
    // graph.
    auto it = carpeta.begin();
    if (it == carpeta.end())
        return {};
    const std::string top = it->string();
    return {top, ++it == carpeta.end() ? top : top + '/' + it->string()};
}

bool saltada(const fs::directory_entry &e)
{
    const std::string nombre = e.path().filename().string();
    return !nombre.empty() && (nombre[0] == '.' || fs::exists(e.path() / "CMakeCache.txt"));
}

bool esCodigo(const fs::path &p)
{
    return p.extension() == ".h" || p.extension() == ".cpp";
}

// Every file below the folder, in name order, without hidden folders or
// build trees.
std::vector<fs::path> ficheros(const fs::path &carpeta)
{
    std::vector<fs::path> v;
    for (auto it = fs::recursive_directory_iterator(carpeta); it != fs::recursive_directory_iterator(); ++it) {
        // Cancels the descent that the next ++it would make, so nothing below a skipped folder is
        // seen.
        if (it->is_directory() && saltada(*it))
            it.disable_recursion_pending();
        else if (it->is_regular_file())
            v.push_back(it->path());
    }
    std::sort(v.begin(), v.end());
    return v;
}

// The include's file, relative to the root: beside the including file first
// (the quoted form), then from the root when its first part is a folder
// there. Anything else is a header from outside the tree.
std::optional<fs::path> destino(const fs::path &raiz, const fs::path &fichero, const std::string &nombre,
                                bool comillas)
{
    // Works on the path's text: data/companias/../../session/inicio/Estado.h becomes
    // session/inicio/Estado.h. What still starts with .. after that lies outside the root and
    // makes no edge.
    const auto dentro = [&](const fs::path &p) -> std::optional<fs::path> {
        const fs::path r = p.lexically_normal().lexically_relative(raiz);
        if (r.empty() || primera(r) == "..")
            return std::nullopt;
        return r;
    };
    // The file must exist here, because a quoted name may also be written from the root:
    // "data/Filas.h" in data/companias would otherwise be taken for data/companias/data/Filas.h.
    if (comillas && fs::exists(fichero.parent_path() / nombre))
        return dentro(fichero.parent_path() / nombre);
    const fs::path desdeRaiz = fs::path(nombre).lexically_normal();
    const std::string top = primera(desdeRaiz);
    // Here the first part has to be a folder of the tree, but the file itself need not exist, so
    // an include of an absent header still counts as an edge. QDate and ui_Reloj.h name no such
    // folder and are dropped.
    if (!top.empty() && top != ".." && fs::is_directory(raiz / top))
        return dentro(raiz / desdeRaiz);
    return std::nullopt;
}

// The #include lines of a file: its line number, the name and whether it is quoted.
void inclusiones(const fs::path &fichero, const std::function<void(int, const std::string &, bool)> &hecha)
{
    std::ifstream in(fichero);
    std::string l;
    for (int n = 1; std::getline(in, l); ++n) {
        // The # has to be the first mark on the line, which leaves out includes quoted in a //
        // comment or inside a string literal. Blanks on either side of it are allowed, as in "#
        // include".
        size_t i = l.find_first_not_of(" \t");
        if (i == std::string::npos || l[i] != '#')
            continue;
        i = l.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || l.compare(i, 7, "include") != 0)
            continue;
        i = l.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (l[i] != '"' && l[i] != '<'))
            continue;
        const char cierre = l[i] == '"' ? '"' : '>';
        const size_t fin = l.find(cierre, i + 1);
        if (fin != std::string::npos)
            hecha(n, l.substr(i + 1, fin - i - 1), cierre == '"');
    }
}

// The library targets a CMakeLists.txt defines and what each links:
// torvex_library(name ...), torvex_program(Name ...) (its library is
// torvex_programa_<name>) and target_link_libraries(target ...).
struct Objetivos {
    std::map<std::string, fs::path> carpeta;                       // target -> its folder
    // Linked names stay unresolved here, since the file that defines the target may be read later.
    std::vector<std::tuple<std::string, std::string, fs::path>> enlaces; // target, linked target, file

    void lee(const fs::path &fichero, const fs::path &relativa)
    {
        std::ifstream in(fichero);
        std::string texto, l;
        // Comments are cut line by line before the lines are joined, so a commented-out call is
        // not read while a call spread over several lines still matches as one.
        while (std::getline(in, l))
            texto += l.substr(0, l.find('#')) + '\n';
        static const std::regex llamada(R"((torvex_library|torvex_program|target_link_libraries)\s*\(([^)]*)\))");
        for (auto it = std::sregex_iterator(texto.begin(), texto.end(), llamada); it != std::sregex_iterator(); ++it) {
            std::istringstream partes((*it)[2].str());
            std::string nombre, p;
            partes >> nombre;
            if ((*it)[1] == "torvex_program") {
                std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                nombre = "torvex_programa_" + nombre;
            }
            // A target_link_libraries call may stand in another folder than its target's
            // definition, so it must not set the target's folder.
            if ((*it)[1] != "target_link_libraries")
                carpeta[nombre] = relativa.parent_path();
            // The prefix sorts the library names from the rest: SOURCES, DEPS, PRIVATE, file names
            // and Qt6::Widgets all fall away.
            while (partes >> p)
                if (p.rfind("torvex_", 0) == 0)
                    enlaces.emplace_back(nombre, p, relativa);
        }
    }
};

// Strongly connected parts of more than one folder (Tarjan), each in name order.
std::vector<std::vector<std::string>> ciclos(const std::map<std::string, std::set<std::string>> &g)
{
    std::map<std::string, int> indice, bajo;
    std::vector<std::string> pila;
    std::set<std::string> enPila;
    std::vector<std::vector<std::string>> r;
    int siguiente = 0;
    // indice is the order of the visit and bajo the lowest index known to be reachable through
    // folders still on the stack. With exchange and tools using each other, exchange gets 0 and
    // tools 1; tools finds exchange on the stack and drops to 0, so both leave the stack together
    // as one part.
    std::function<void(const std::string &)> visita = [&](const std::string &v) {
        indice[v] = bajo[v] = siguiente++;
        pila.push_back(v);
        enPila.insert(v);
        if (const auto it = g.find(v); it != g.end())
            for (const std::string &w : it->second) {
                if (!indice.count(w)) {
                    visita(w);
                    bajo[v] = std::min(bajo[v], bajo[w]);
                } else if (enPila.count(w)) {
                    // A visited folder that has left the stack belongs to a finished part, and
                    // counting it would merge parts that form no cycle.
                    bajo[v] = std::min(bajo[v], indice[w]);
                }
            }
        if (bajo[v] != indice[v])
            return;
        std::vector<std::string> parte;
        std::string w;
        do {
            w = pila.back();
            pila.pop_back();
            enPila.erase(w);
            parte.push_back(w);
        } while (w != v);
        if (parte.size() > 1) {
            std::sort(parte.begin(), parte.end());
            r.push_back(parte);
        }
    };
    for (const auto &[v, _] : g)
        if (!indice.count(v))
            visita(v);
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

Informe Revisa(const fs::path &raizDada, const Capas &capas)
{
    // Paths are later compared with the root as text, so the root has to be resolved before the
    // walk.
    const fs::path raiz = fs::weakly_canonical(raizDada);
    Informe informe;
    std::vector<Arista> aristas;
    Objetivos objetivos;
    std::vector<fs::path> tops;
    for (const fs::directory_entry &e : fs::directory_iterator(raiz))
        if (e.is_directory() && !saltada(e) && !capas.fuera.count(e.path().filename().string()))
            tops.push_back(e.path());
    std::sort(tops.begin(), tops.end());

    for (const fs::path &top : tops) {
        const std::string nombre = top.filename().string();
        const std::vector<fs::path> todos = ficheros(top);
        // Edges start only in ranked folders because of this skip, and the lookup of desdeTop with
        // at() below depends on it.
        if (!capas.rango.count(nombre)) {
            if (std::any_of(todos.begin(), todos.end(), esCodigo))
                informe.sinRango.push_back(nombre + ": a folder with code and no rank in the layering");
            continue;
        }
        for (const fs::path &f : todos) {
            const fs::path relativa = f.lexically_relative(raiz);
            if (f.filename() == "CMakeLists.txt")
                objetivos.lee(f, relativa);
            if (!esCodigo(f))
                continue;
            inclusiones(f, [&](int linea, const std::string &incluido, bool comillas) {
                if (const auto d = destino(raiz, f, incluido, comillas))
                    aristas.push_back({relativa.parent_path().string(), d->parent_path().string(),
                                       relativa.string() + ':' + std::to_string(linea) + ": includes " + incluido});
            });
        }
    }
    // A link whose target or linked library was not found defined in the ranked folders makes no
    // edge.
    for (const auto &[objetivo, enlazado, fichero] : objetivos.enlaces) {
        const auto a = objetivos.carpeta.find(objetivo), b = objetivos.carpeta.find(enlazado);
        if (a != objetivos.carpeta.end() && b != objetivos.carpeta.end())
            aristas.push_back(
                {a->second.string(), b->second.string(), fichero.string() + ": " + objetivo + " links " + enlazado});
    }

    // Counted before any judging, so edges within one folder and rejected ones are included.
    informe.aristas = aristas.size();
    // Each edge by rank; the ones that stay in rank feed the two graphs.
    std::map<std::string, std::set<std::string>> grafo[2];
    std::map<std::pair<std::string, std::string>, std::string> pruebas[2];
    for (const Arista &a : aristas) {
        const auto [desdeTop, desdeSub] = carpetas(a.desde);
        const auto [hastaTop, hastaSub] = carpetas(a.hasta);
        if (desdeTop != hastaTop) {
            const auto r = capas.rango.find(hastaTop);
            if (r == capas.rango.end()) {
                informe.haciaArriba.push_back(a.prueba + ": " + hastaTop + " is outside the layering");
                continue;
            }
            const int de = capas.rango.at(desdeTop);
            if (r->second > de) {
                informe.haciaArriba.push_back(a.prueba + ": " + desdeTop + " (rank " + std::to_string(de) +
                                              ") may not use " + hastaTop + " (rank " + std::to_string(r->second) +
                                              ")");
                continue;
            }
        }
        // Folders one level down form cycles of their own only inside their
        // top folder; across two tops the top folders' cycle says it.
        const std::pair<std::string, std::string> nivel[2] = {{desdeTop, hastaTop}, {desdeSub, hastaSub}};
        for (int n = 0; n < 2; ++n)
            if (nivel[n].first != nivel[n].second && (n == 0 || desdeTop == hastaTop)) {
                // Climbing edges were dropped above, so a cycle between top folders can hold only
                // folders of equal rank, although edges to lower ranks enter the graph too.
                grafo[n][nivel[n].first].insert(nivel[n].second);
                // emplace keeps the first proof for each pair of folders, so a cycle shows one
                // line per pair however many includes repeat it.
                pruebas[n].emplace(nivel[n], a.prueba);
            }
    }
    for (int n = 0; n < 2; ++n)
        for (const std::vector<std::string> &parte : ciclos(grafo[n])) {
            std::string l = "cycle between";
            for (const std::string &c : parte)
                l += ' ' + c;
            l += ':';
            const auto enParte = [&](const std::string &c) {
                return std::find(parte.begin(), parte.end(), c) != parte.end();
            };
            for (const auto &[par, prueba] : pruebas[n])
                if (enParte(par.first) && enParte(par.second))
                    l += "\n  " + prueba;
            informe.ciclos.push_back(l);
        }
    return informe;
}

} // namespace torvex::capas
