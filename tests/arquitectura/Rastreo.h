#pragma once

// The program's own code read line by line for a pattern.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace torvex::rastreo {

// "path:line: text" for each line of the .h and .cpp files below `raiz`
// whose code, its comments and string literals passed over, matches
// `patron`; tests, benchmarks, cmake, build trees, hidden folders and the
// files `permitido` names (by their path under `raiz`) are left out.
// Sorted.
// With `Textos::Dentro` the string literals are read too (a statement's
// SQL is one).
enum class Textos { Fuera, Dentro };
std::vector<std::string> Rastrea(const std::filesystem::path &raiz, const std::regex &patron,
                                 const std::function<bool(const std::string &relativa)> &permitido,
                                 Textos textos = Textos::Fuera);

// The same, statement by statement: "path:line: statement" for each
// statement (its code between ";", "{" and "}", comments and string literals
// passed over, its lines joined) that `es` takes, the line where it starts.
std::vector<std::string> RastreaSentencias(const std::filesystem::path &raiz,
                                           const std::function<bool(const std::string &sentencia)> &es,
                                           const std::function<bool(const std::string &relativa)> &permitido);

// A small tree for a scan's own test: each file under `raiz` with its text.
void EscribeArbol(const std::filesystem::path &raiz,
                  std::initializer_list<std::pair<const char *, const char *>> ficheros);
// The lines found, one a line, for a failure's message.
std::string EnLineas(const std::vector<std::string> &halladas);

} // namespace torvex::rastreo
