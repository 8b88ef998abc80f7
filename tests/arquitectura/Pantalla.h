#pragma once

// Where the document engine still reads or writes a window's control: a
// control named by its text ("cText69", "cLabel88", "Combo1", "Text14") or
// a box or cell read or written through the document. The engine's
// operations work on the record; only the binding and the windows name
// controls.
#include <filesystem>
#include <string>
#include <vector>

namespace torvex::pantalla {

// "línea: texto" of each line of the source that names or touches a
// control; comments are passed over.
std::vector<std::string> UsosDeControles(const std::string &fuente);

std::vector<std::string> UsosEnFichero(const std::filesystem::path &fichero);

} // namespace torvex::pantalla
