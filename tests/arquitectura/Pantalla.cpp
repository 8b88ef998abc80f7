/*
 * Searches C++ source text, line by line and with regular expressions, for code that reaches a
 * window's controls by name or through the document. Most functions take the text itself, which
 * Fuente loads from a file, and cut // comments before they match. Two of them name the functions
 * that call or mention a given identifier, by following brace depth. FicherosDelMotor gathers the
 * files to be held to the rule and uses EsDeVentana to leave the windows' own files out.
 */
#include "arquitectura/Pantalla.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace torvex::pantalla {

namespace {

// A control's name in quotes, or a call that reads or writes one through
// the document or its controls (any call on a document's controls: its
// rows and marks too), or the controls a test keeps in memory. A field of a stored table is named the
// same way as a box is read ("L(\"Linea\")"), but always in quotes.
const std::regex &patron()
{
    // The lookahead after T, N, L and the others drops calls whose first argument is a literal:
    // L("Linea") reads a table field, while L(nombre) counts as a control. The re delimiter is
    // needed because the pattern itself holds a parenthesis followed by a quote.
    static const std::regex r(
        R"re("(c|C)?(Text|Label|MaskedEdit)[0-9A-Za-z]*[0-9]"|"Combo[0-9]+"|"cText[A-Za-z]+"|"Text(Cierre|Arqueo)")re"
        R"re(|\b[A-Za-z_]\w*\s*(\.|->)\s*(T|N|L|LN|FijaT|FijaL)\s*\((?!\s*"))re"
        R"re(|\bc\s*\.\s*(Texto|FijaTexto|Celda|FijaCelda|Envio|FijaEnvio|Elementos)\s*\()re"
        R"re(|(\.|->)\s*c\s*\.\s*\w+\s*\()re"
        R"re(|(\.|->)\s*vista\b|\bDocumentoEnMemoria\b)re"
        R"re(|(^|[^.>\w])(TextoCaja|FijaCaja|NumeroCaja|TextoCelda|NumeroCelda|FijaTextoCelda)\s*\()re"
        R"re(|#include\s*"documents/ventana/)re");
    return r;
}

// Quotes are tracked so that a // inside a string literal does not cut the line, and a backslash
// within a string skips the next character, so \" does not end it.
std::string sinComentario(const std::string &linea)
{
    bool cadena = false;
    for (size_t i = 0; i + 1 < linea.size(); ++i) {
        if (linea[i] == '\\' && cadena) {
            ++i;
            continue;
        }
        if (linea[i] == '"')
            cadena = !cadena;
        else if (!cadena && linea[i] == '/' && linea[i + 1] == '/')
            return linea.substr(0, i);
    }
    return linea;
}

} // namespace

std::vector<std::string> UsosDeControles(const std::string &fuente)
{
    std::vector<std::string> usos;
    std::istringstream in(fuente);
    std::string linea;
    // The match runs on the line without its comment, but the whole line is reported, numbered
    // from 1.
    for (int n = 1; std::getline(in, linea); ++n)
        if (std::regex_search(sinComentario(linea), patron()))
            usos.push_back(std::to_string(n) + ": " + linea);
    return usos;
}

std::string Fuente(const std::filesystem::path &fichero)
{
    // A file that cannot be opened reads as empty text, and so shows no uses.
    std::ifstream in(fichero);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> UsosEnFichero(const std::filesystem::path &fichero)
{
    return UsosDeControles(Fuente(fichero));
}

namespace {

std::vector<std::string> funcionesCon(const std::string &fuente, const std::string &llamada, const std::regex &llama)
{
    static const std::regex nombre(R"(([A-Za-z_]\w*)\s*\()");
    std::vector<std::string> funciones;
    std::istringstream in(fuente);
    std::string linea, actual;
    int nivel = 0;
    while (std::getline(in, linea)) {
        const std::string codigo = sinComentario(linea);
        std::smatch m;
        // A definition begins at the first column, outside every body but
        // a namespace's (whose braces stand alone on their lines).
        if (nivel == 0 && !codigo.empty() && !std::isspace(static_cast<unsigned char>(codigo[0])) &&
            codigo.rfind("namespace", 0) != 0 && std::regex_search(codigo, m, nombre))
            actual = m[1];
        // Tested before this line's braces are counted, so a body opened on the definition's own
        // line is searched too. The function looked for is not listed as a user of itself, and
        // each name is listed once.
        if (nivel > 0 || codigo.find('{') != std::string::npos)
            if (std::regex_search(codigo, llama) && !actual.empty() &&
                std::find(funciones.begin(), funciones.end(), actual) == funciones.end() && actual != llamada)
                funciones.push_back(actual);
        for (const char c : codigo) {
            if (c == '{')
                ++nivel;
            else if (c == '}')
                nivel = std::max(nivel - 1, 0);
        }
        // A namespace's brace must not count as depth, or the definitions inside it would no
        // longer be seen at level 0. Its closing brace is absorbed by the floor of 0 above.
        if (codigo.rfind("namespace", 0) == 0 || codigo.rfind("} // namespace", 0) == 0)
            nivel = 0;
    }
    return funciones;
}

} // namespace

std::vector<std::string> FuncionesQueLlaman(const std::string &fuente, const std::string &llamada)
{
    // The name goes into the expression unescaped, so it has to be a plain identifier. The leading
    // group keeps a longer name that ends in it from matching.
    return funcionesCon(fuente, llamada, std::regex("(^|[^\\w])" + llamada + R"(\s*\()"));
}

std::vector<std::string> FuncionesQueNombran(const std::string &fuente, const std::string &nombre)
{
    // No parenthesis is asked for, so a function passed by name counts as well as one called.
    return funcionesCon(fuente, nombre, std::regex("(^|[^\\w])" + nombre + R"(\b)"));
}

std::vector<std::string> CalculadosPorTexto(const std::string &fuente)
{
    static const std::regex escrito(
        R"re(\bMuestraTexto\s*\([^;]*::(importe|cuotaDesc|cuotaIva|cuotaRecargo|cuotaIrpf|importeComision)\b)re");
    std::vector<std::string> usos;
    std::istringstream in(fuente);
    std::string linea;
    for (int n = 1; std::getline(in, linea); ++n)
        if (std::regex_search(sinComentario(linea), escrito))
            usos.push_back(std::to_string(n) + ": " + linea);
    return usos;
}

// fichero must be relative to the root, since a folder named ventana anywhere in it decides.
// Otherwise the header of the same name is read, so a .cpp and its .h get the same answer; without
// a header the answer is no.
bool EsDeVentana(const std::filesystem::path &raiz, const std::filesystem::path &fichero)
{
    for (const auto &parte : fichero)
        if (parte == "ventana")
            return true;
    std::filesystem::path cabecera = raiz / fichero;
    cabecera.replace_extension(".h");
    std::ifstream in(cabecera);
    if (!in)
        return false;
    std::stringstream s;
    s << in.rdbuf();
    static const std::regex ventana(R"(:\s*public\s+(QWidget|QDialog|QMainWindow)\b)");
    return std::regex_search(s.str(), ventana);
}

std::vector<std::string> FicherosDelMotor(const std::filesystem::path &raiz)
{
    namespace fs = std::filesystem;
    // These two lie outside the folders walked below, so they are added by name, without the
    // window test, and cannot appear twice.
    std::vector<std::string> ficheros = {
        "programs/Produccion/AlbaranOrden.cpp",
        "exchange/importacion/TraspasoFacturas.cpp",
    };
    for (const char *carpeta : {"documents", "finance", "pos/terminal"})
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(raiz / carpeta)) {
            const fs::path &p = e.path();
            if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
                continue;
            const fs::path relativo = fs::relative(p, raiz);
            if (!EsDeVentana(raiz, relativo))
                ficheros.push_back(relativo.generic_string());
        }
    std::sort(ficheros.begin(), ficheros.end());
    return ficheros;
}

} // namespace torvex::pantalla
