#pragma once

// One definition of each class or struct per name in a program: two files
// that both define `torvex::masters::LineaExtracto` link into one binary and
// break the one-definition rule, silently while their layouts agree. The
// check reads every .h and .cpp for the classes and structs defined at
// namespace scope, under their full names; forward declarations, uses
// ("struct stat st"), nested classes, specializations, enums and whatever
// an anonymous namespace holds are passed over, as are comments, strings
// and preprocessor lines.
#include <filesystem>
#include <string>
#include <vector>

namespace torvex::tipos {

struct Definicion {
    std::string nombre; // "torvex::data::Grupo", "::Global" at global scope
    int linea = 0;
};

// The definitions of one source text, in order.
std::vector<Definicion> Definiciones(const std::string &fuente);

// "name: file:line, file:line" for every name defined in two files that may
// link into one program. Each folder below programs/ is a program of its own:
// two programs may each define a name, a program and the shared tree may not.
// Tests, benchmarks, hidden folders and build trees are passed over.
std::vector<std::string> Repetidas(const std::filesystem::path &raiz);

} // namespace torvex::tipos
