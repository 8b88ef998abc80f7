#pragma once

// The layering of the source tree, checked from what the code says: every
// #include of every .h and .cpp, and every link between the library targets
// of the CMakeLists.txt files, as an edge from its folder to the folder it
// names. An edge may point to a folder of a lower rank, or of the same rank
// as long as no cycle forms; never to a higher one. Cycles are looked for
// between top folders and between the folders one level below them.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace torvex::capas {

struct Capas {
    std::map<std::string, int> rango; // top folder -> rank, 0 at the bottom
    // Top folders outside the layering (tests, benchmarks): not read, and
    // no ranked folder may include them.
    std::set<std::string> fuera;
};

// TorVex's layers: platform, resources, data, session, the feature folders
// side by side, the programs.
const Capas &CapasDeTorVex();

struct Informe {
    std::vector<std::string> haciaArriba; // edges to a higher rank or outside the layering
    std::vector<std::string> ciclos;      // one line per cycle, with the edges that close it
    std::vector<std::string> sinRango;    // top folders with code and no rank
    size_t aristas = 0;                   // includes of the tree's own files and links read
    bool Limpio() const { return haciaArriba.empty() && ciclos.empty() && sinRango.empty(); }
    std::string Texto() const;
};

// Reads the tree below `raiz`; hidden folders and build trees (a folder
// holding CMakeCache.txt) are passed over.
Informe Revisa(const std::filesystem::path &raiz, const Capas &capas);

} // namespace torvex::capas
