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

// The functions of a source that call `llamada` (a bare name: "tomaCelda"),
// each once, in the order they come: the function is the definition at the
// outermost level the call lies in.
std::vector<std::string> FuncionesQueLlaman(const std::string &fuente, const std::string &llamada);
// The same for any use of a name: a call, a member, a variable.
std::vector<std::string> FuncionesQueNombran(const std::string &fuente, const std::string &nombre);

// "línea: texto" of each line that writes a figure the engine works out for
// a line (its amount, its quotas, its commission) as a text for the
// binding to read back, instead of assigning it.
std::vector<std::string> CalculadosPorTexto(const std::string &fuente);

std::string Fuente(const std::filesystem::path &fichero);

} // namespace torvex::pantalla
