// Every date box of the program is the one that takes typing as the masked
// boxes do (ui::CajaFecha): the scan over a small tree first, then over the
// source tree itself.
#include "arquitectura/Rastreo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>


using namespace torvex;
namespace fs = std::filesystem;

namespace {

// A date box made as Qt's own, not as the suite's.
std::vector<std::string> cajasSueltas(const fs::path &raiz)
{
    // Three ways of making a box are matched: new, make_unique or make_shared, and a variable
    // declared by value. Pointer declarations, forward declarations and the base class of
    // CajaFecha do not match, since no name follows the type after plain spaces.
    static const std::regex caja(R"(\bnew\s+QDate(Time)?Edit\b|\bmake_(unique|shared)\s*<\s*QDate(Time)?Edit\s*>|)"
                                 R"(\bQDate(Time)?Edit\s+[A-Za-z_]\w*\s*[({;])");
    return rastreo::Rastrea(raiz, caja, {});
}

} // namespace

TEST(CajasDeFecha, SeNombraCadaCajaDeFechaQueNoEsLaDeTodas)
{
    const fs::path raiz = test::freshDir(QStringLiteral("cajasdefecha")).toStdString();
    // Only pos/Oferta.cpp should be reported. The comment, the string and the files under tests
    // and build hold text that the expression matches, so they check that the scan itself leaves
    // them out; QTimeEdit checks that a box for time alone is not taken for a date box.
    rastreo::EscribeArbol(raiz, {
        {"platform/ui/CajaFecha.cpp", "CajaFecha::CajaFecha(QWidget *padre) : QDateEdit(padre), linea_(lineEdit())\n"},
        {"platform/ui/CajaFecha.h", "class CajaFecha : public QDateEdit\n{\n"},
        {"finance/Ventana.h", "class QDateEdit;\n    QDateEdit *DTPicker1() const { return fecha_; }\n"
                              "    QDateEdit *fecha_ = nullptr;\n"},
        {"finance/Ventana.cpp", "fecha_ = new ui::CajaFecha(panel);\n"
                                "// new QDateEdit(panel) in a comment\n"
                                "const char *t = \"new QDateEdit\";\n"
                                "for (QDateEdit *f : {fecha_, otra_})\n"
                                "hora_ = new QTimeEdit(panel);\n"
                                "connect(fecha_, &QDateEdit::dateChanged, this, &Ventana::Cambia);\n"},
        {"pos/Oferta.cpp", "auto *d = new QDateEdit(p);\n"
                           "QDateTimeEdit *m = new QDateTimeEdit;\n"
                           "QDateEdit caja(&ventana);\n"
                           "auto u = std::make_unique<QDateEdit>();\n"},
        {"tests/ui/CajaTest.cpp", "auto *caja = new QDateEdit(&ventana);\n"},
        {"build/pos/moc_Oferta.cpp", "auto *d = new QDateEdit(p);\n"},
        {"build/CMakeCache.txt", ""},
    });
    // Each entry is path, line number and line text, and the comparison also fixes their order.
    const std::vector<std::string> esperadas = {
        "pos/Oferta.cpp:1: auto *d = new QDateEdit(p);",
        "pos/Oferta.cpp:2: QDateTimeEdit *m = new QDateTimeEdit;",
        "pos/Oferta.cpp:3: QDateEdit caja(&ventana);",
        "pos/Oferta.cpp:4: auto u = std::make_unique<QDateEdit>();",
    };
    EXPECT_EQ(cajasSueltas(raiz), esperadas);
}

TEST(CajasDeFecha, CadaCajaDeFechaDelProgramaEsLaDeTodas)
{
    // Runs over the real sources, so a new plain date box anywhere the scan looks fails here, and
    // the message lists each place.
    const std::vector<std::string> sueltas = cajasSueltas(TORVEX_SOURCE_DIR);
    EXPECT_TRUE(sueltas.empty()) << rastreo::EnLineas(sueltas);
}
