// No window reads a figure out of a control's text by a parse of its own:
// what a box or a cell holds is read through what it was declared to take
// (ui::CifraDe, FlexGrid::CifraCelda), the one reader of its kind. The scan
// over a small tree first, then over the source tree itself.
#include "arquitectura/Rastreo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
namespace fs = std::filesystem;

namespace {

// A control's text: a box's, a list's, a grid cell's, the document's view,
// an input dialog's answer.
const std::regex kTextoDeControl(
    R"((\btext\s*\(\s*\)|\bdisplayText\s*\(|\bcurrentText\s*\(|\bTextMatrix\s*\(|\bEditText\s*\(|\bText\s*\(\s*\)|)"
    R"(\bTexto\s*\(|\btextValue\s*\(|\btoPlainText\s*\())");
// A parse of a figure or a date out of text.
const std::regex kLectura(R"(\b(LeeNumero|NumeroRegional|Numero|NumeroDeTexto|LeeTecleado|LeeFecha|LeeFechaTecleada|)"
                          R"(LeeHora|VAL|Val|toDouble|toFloat|toInt|toUInt|toLong|toLongLong|toShort)\s*\()");

// Whether a statement parses a control's text: the text inside the parse's
// parentheses, or the parse called on it (text().toDouble()).
bool leeTextoDeControl(const std::string &s)
{
    for (auto i = std::sregex_iterator(s.begin(), s.end(), kLectura); i != std::sregex_iterator(); ++i) {
        const size_t abre = size_t(i->position() + i->length());
        size_t cierra = abre;
        for (int nivel = 1; cierra < s.size() && nivel > 0; ++cierra)
            nivel += s[cierra] == '(' ? 1 : s[cierra] == ')' ? -1 : 0;
        if (std::regex_search(s.substr(abre, cierra - abre), kTextoDeControl))
            return true;
        // A method called on the text: what stands before it, up to the
        // expression's start.
        const std::string nombre = (*i)[1].str();
        if (nombre.starts_with("to") && i->position() > 0 && s[size_t(i->position()) - 1] == '.') {
            size_t inicio = size_t(i->position());
            for (int nivel = 0; inicio > 0; --inicio) {
                const char c = s[inicio - 1];
                if (c == ')')
                    ++nivel;
                else if (c == '(' && nivel-- == 0)
                    break;
                else if (nivel == 0 && (c == '=' || c == ',' || c == '?' || c == ':' || c == '!'))
                    break;
            }
            if (std::regex_search(s.substr(inicio, size_t(i->position()) - inicio), kTextoDeControl))
                return true;
        }
    }
    return false;
}

// The reader itself reads what was typed.
bool esElLector(const std::string &relativa)
{
    static const char *const lector[] = {"platform/ui/LecturaCifras.", "platform/ui/Toma.",   "platform/ui/VigiaCifras.",
                                         "platform/ui/TecleoCifra.",   "platform/ui/CajaFecha.", "platform/ui/Formats.",
                                         "platform/ui/grid/"};
    for (const char *l : lector)
        if (relativa.starts_with(l))
            return true;
    return false;
}

std::vector<std::string> lecturas(const fs::path &raiz)
{
    return rastreo::RastreaSentencias(raiz, leeTextoDeControl, esElLector);
}

} // namespace

TEST(LecturaDeControles, SeNombraCadaLecturaDelTextoDeUnControl)
{
    const fs::path raiz = test::freshDir(QStringLiteral("lecturadecontroles")).toStdString();
    rastreo::EscribeArbol(raiz, {
        {"platform/ui/Toma.cpp", "return LeeTecleado(caja->text(), *tipo);\n"},
        {"masters/Ventana.cpp", "const double precio = ui::CifraOCero(Text5_);\n"
                                "const std::optional<double> v = g->CifraCelda(fila, 3);\n"
                                "// const double x = ui::LeeNumero(Text5_->text()).value_or(0);\n"
                                "const QString t = QStringLiteral(\"LeeNumero(caja->text())\");\n"
                                "const int n = NumeroDeCampo(rs->value(\"Precio\"));\n"
                                "const double a = ui::LeeNumero(Text5_->text()).value_or(0);\n"
                                "if (Numero(d.vista->Texto(control)) > 0) {\n"
                                "const int b = grid->TextMatrix(fila,\n"
                                "    2).trimmed().toInt();\n"
                                "x = LeeFecha(MaskEdBox1->text());\n"
                                "const double c = caja->text().toDouble(&ok);\n"},
        {"tests/VentanaTest.cpp", "const double a = ui::LeeNumero(Text5_->text()).value_or(0);\n"},
    });
    const std::vector<std::string> esperadas = {
        "masters/Ventana.cpp:10: x = LeeFecha(MaskEdBox1->text())",
        "masters/Ventana.cpp:11: const double c = caja->text().toDouble(&ok)",
        "masters/Ventana.cpp:6: const double a = ui::LeeNumero(Text5_->text()).value_or(0)",
        "masters/Ventana.cpp:7: if (Numero(d.vista->Texto(control)) > 0)",
        "masters/Ventana.cpp:8: const int b = grid->TextMatrix(fila, 2).trimmed().toInt()",
    };
    EXPECT_EQ(lecturas(raiz), esperadas);
}

TEST(LecturaDeControles, NingunaVentanaLeeElTextoDeUnControlPorSuCuenta)
{
    const std::vector<std::string> halladas = lecturas(TORVEX_SOURCE_DIR);
    EXPECT_TRUE(halladas.empty()) << halladas.size() << " lecturas:\n" << rastreo::EnLineas(halladas);
}
