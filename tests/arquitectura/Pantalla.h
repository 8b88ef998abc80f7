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

// Whether a source (relative to `raiz`) belongs to a window: it lies under a
// "ventana" folder, or its header (the .h of the same name) declares a
// widget, a dialog or a main window.
bool EsDeVentana(const std::filesystem::path &raiz, const std::filesystem::path &fichero);

// The engine's sources under `raiz`, as paths relative to it: documents/,
// finance/ and pos/terminal/ outside their windows, and the drivers other
// programs run the engine with.
std::vector<std::string> FicherosDelMotor(const std::filesystem::path &raiz);

} // namespace torvex::pantalla
