// What the engine works out for a line goes into the record as numbers and
// is only shown: no road reads it back from the text a cell shows. Only a
// user's edit (and a stored document's text shown) comes back through the
// binding. The scans first, over snippets, then over the engine's sources.
#include "arquitectura/Pantalla.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace torvex;

namespace {

const std::filesystem::path kEnlace = std::filesystem::path(TORVEX_SOURCE_DIR) / "documents/motor/EnlaceDocumento.cpp";

TEST(RegistroCalculado, ElRastreoDaLaFuncionQueLlamaYLaCifraEscritaComoTexto)
{
    const std::string fuente = R"(namespace x {

namespace {

// tomaCelda(l, 1, t) in a comment is no call
void tomaCelda(LineaRegistro &l, int columna, const QString &texto)
{
    marcaTexto(l, columna, !texto.isEmpty());
}

void fijaCelda(Documento &d, int fila, int columna,
               const QString &texto)
{
    if (d.vista)
        d.vista->FijaCelda(fila, columna, texto);
    else if (LineaRegistro *l = lineaDeFila(d, fila))
        tomaCelda(*l, columna, texto);
}

} // namespace

int columnaDe(const MiembroLinea &m);

void RecogeCeldas(Documento &d) { tomaCelda(d.l, 0, QString()); }

void MuestraImportes(Documento &d)
{
    const auto f = [&] { return mitomaCelda(1); };
    for (int i = 0; i < 3; ++i) {
        tomaCelda(d.l, i, f());
    }
}

} // namespace x
)";
    EXPECT_EQ(pantalla::FuncionesQueLlaman(fuente, "tomaCelda"),
              (std::vector<std::string>{"fijaCelda", "RecogeCeldas", "MuestraImportes"}));
    EXPECT_EQ(pantalla::FuncionesQueLlaman(fuente, "marcaTexto"), (std::vector<std::string>{"tomaCelda"}));
    EXPECT_TRUE(pantalla::FuncionesQueLlaman(fuente, "columnaDe").empty());
    EXPECT_EQ(pantalla::FuncionesQueNombran(fuente, "vista"), (std::vector<std::string>{"fijaCelda"}));

    struct Caso {
        const char *fuente;
        bool texto;
    };
    const Caso casos[] = {
        {R"(MuestraTexto(d, fila, &L::cuotaIva, TextoNumero(c));)", true},
        {R"(MuestraTexto(d, int(i) + 1, &LineaRegistro::importeComision, TextoNumero(c->importe));)", true},
        {R"(documents::MuestraTexto(d, fila, &L::importe, t);)", true},
        {R"(MuestraTexto(d, linea, &Linea::cuotaDesc, ConMascara(0, "#,##0.00"));)", true},
        {R"(AsignaImporte(d, fila, &L::cuotaIva, cuota);)", false},
        {R"(MuestraTexto(d, fila, &L::porRecargo, QStringLiteral("0"));)", false},
        {R"(MuestraTexto(d, fila, &L::importeTpv, t);)", false},
        {R"(// MuestraTexto(d, fila, &L::cuotaIva, t);)", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(!pantalla::CalculadosPorTexto(c.fuente).empty(), c.texto) << c.fuente;
}

TEST(RegistroCalculado, SoloLoTecleadoOLoGuardadoVuelveDeUnaCeldaAlRegistro)
{
    const std::string enlace = pantalla::Fuente(kEnlace);
    ASSERT_FALSE(enlace.empty());
    // A cell's text becomes the record's figure only where the grid reports
    // an edit, or where a document without a window is shown a text.
    EXPECT_EQ(pantalla::FuncionesQueLlaman(enlace, "tomaCelda"),
              (std::vector<std::string>{"fijaCelda", "RecogeCeldas"}));
    // What the engine works out is assigned, and its cells written with the
    // grid's report of them turned away.
    for (const std::string &f : pantalla::FuncionesQueLlaman(enlace, "fijaCelda"))
        EXPECT_TRUE(f.rfind("Asigna", 0) != 0 && f.rfind("asigna", 0) != 0) << f;
    const std::vector<std::string> apartan = pantalla::FuncionesQueNombran(enlace, "mostrandoCalculo");
    for (const char *f : {"asignaImporte", "RecogeCeldas"})
        EXPECT_NE(std::find(apartan.begin(), apartan.end(), f), apartan.end()) << f;
    for (const std::string &f : pantalla::FuncionesQueLlaman(enlace, "FijaCelda"))
        EXPECT_TRUE(f == "fijaCelda" || std::find(apartan.begin(), apartan.end(), f) != apartan.end()) << f;
    for (const std::string &f : pantalla::FicherosDelMotor(TORVEX_SOURCE_DIR)) {
        const std::string fuente = pantalla::Fuente(std::filesystem::path(TORVEX_SOURCE_DIR) / f);
        if (f != "documents/motor/EnlaceDocumento.cpp") {
            EXPECT_TRUE(pantalla::FuncionesQueLlaman(fuente, "tomaCelda").empty()) << f;
        }
        // A stored document's figures are shown as they were stored: every
        // other road assigns what it works out.
        if (f.rfind("documents/carga/", 0) == 0)
            continue;
        std::string usos;
        for (const std::string &u : pantalla::CalculadosPorTexto(fuente))
            usos += "\n  " + u;
        EXPECT_TRUE(usos.empty()) << f << usos;
    }
}

} // namespace
