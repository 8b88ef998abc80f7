// The document engine names no control and reads no box or cell: the scan
// first, over snippets, then over every source of the engine.
#include "arquitectura/Pantalla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace torvex;

namespace {

// Each snippet is scanned as a whole source of its own, and only whether anything was reported is
// compared. The cases marked false are near misses of the ones marked true: "Filas(d)" beside
// "d.c.Filas()", a declaration of T beside a call of it, "Texto libre" beside "TextCierre".
TEST(MotorSinPantalla, ElRastreoVeCadaFormaDeTocarUnControlYNadaMas)
{
    struct Caso {
        const char *fuente;
        bool usa;
    };
    const Caso casos[] = {
        {R"(const double total = Numero(d.T(QStringLiteral("cText69")));)", true},
        {R"(d.FijaT(r.base, texto);)", true},
        {R"(const double x = d.LN(fila, C::Importe);)", true},
        {R"(doc->FijaL(fila, 9, t);)", true},
        {R"(const QString t = d.c.Texto(caja);)", true},
        {R"(d.c.FijaEnvio(0, t);)", true},
        {R"(static const char *k = "CText124";)", true},
        {R"(x = "cLabel106";)", true},
        {R"(x = "cMaskedEdit1";)", true},
        {R"(x = "Combo2";)", true},
        {R"(x = "TextCierre";)", true},
        {R"(x = "cTextCaja";)", true},
        {R"(EXPECT_EQ(TextoCaja(t.d, caja), "1");)", true},
        {R"(FijaTextoCelda(d, fila, col, t);)", true},
        {R"(return TextoCelda(d, fila, C::Importe);)", true},
        {R"(#include "documents/ventana/ControlesPorNombre.h")", true},
        {R"(d.c.FijaCelda(fila, col, t);)", true},
        {R"(for (int f = 1; f < d.c.Filas(); ++f))", true},
        {R"(parte.c.FijaLineaGuardada(1, 0);)", true},
        {R"(p->c.QuitaFila(fila);)", true},
        {R"(for (int f = 1; f < Filas(d); ++f) FijaLineaGuardada(d, f, 0);)", false},
        {R"(if (d.vista) d.vista->PideFoco(caja);)", true},
        {R"(documents::DocumentoEnMemoria memoria;)", true},
        {R"(documents::Documento d;)", false},
        {R"(// shows the total in "cText69")", false},
        {R"(t.total = Importe::Redondea(total); // not d.T("cText69"))", false},
        {R"(const QString s = "Texto libre";)", false},
        {R"(l.importe = x.importe; r.totales.suma += l.cuotaIva;)", false},
        {R"(const TotalesRegistro &t = r.totales; LeeTotales(d);)", false},
        {R"(QString T(const QString &control) const;)", false},
        {R"(AsignaCampo(*lin, k.L("DocuViene"), numero);)", false},
    };
    // A failing snippet prints its source and the loop goes on, so one run shows every case that
    // broke.
    for (const Caso &c : casos)
        EXPECT_EQ(!pantalla::UsosDeControles(c.fuente).empty(), c.usa) << c.fuente;
    // The line number comes with what it found.
    const auto usos = pantalla::UsosDeControles("int a;\n// d.T(\"cText1\")\nx = d.N(k);\n");
    ASSERT_EQ(usos.size(), 1u);
    EXPECT_EQ(usos[0], "3: x = d.N(k);");
}

// The binding is the one place that names the controls.
const char *const kNombranControles[] = {
    "documents/motor/EnlaceDocumento.cpp",
};

// The next test proves nothing if its list of files is empty or too short, so this one pins files
// that must be in the list and files that must stay out.
TEST(MotorSinPantalla, ElMotorEsTodoLoQueNoEsVentana)
{
    const std::vector<std::string> f = pantalla::FicherosDelMotor(TORVEX_SOURCE_DIR);
    const auto tiene = [&](const char *n) { return std::find(f.begin(), f.end(), n) != f.end(); };
    for (const char *n : {"documents/motor/CalculoRegistro.cpp", "documents/motor/EntradaTercero.cpp",
                          "documents/grabacion/DespachoGrabacion.h", "finance/retenciones/Declaracion115.cpp",
                          "pos/terminal/CierreCaja.cpp", "programs/Produccion/AlbaranOrden.cpp"})
        EXPECT_TRUE(tiene(n)) << n;
    // The folder alone does not decide: M115.cpp is left out while Declaracion115.cpp, in the same
    // finance/retenciones, is in.
    for (const char *n : {"documents/ventana/IMFAC.cpp", "finance/retenciones/M115.cpp", "finance/cartera/cartera.cpp",
                          "documents/ciclo/ventana/CICLOVEN.cpp"})
        EXPECT_FALSE(tiene(n)) << n;
    // An exempted file must itself be among the engine's sources. If it moved, its entry in
    // kNombranControles would excuse nothing and this fails.
    for (const char *n : kNombranControles)
        EXPECT_TRUE(tiene(n)) << n;
}

TEST(MotorSinPantalla, SoloElEnlaceNombraControles)
{
    for (const std::string &f : pantalla::FicherosDelMotor(TORVEX_SOURCE_DIR)) {
        // The comparison is between a std::string and a C string, so it goes by content: the path
        // has to be spelled exactly as the list gives it, relative and with "/".
        if (std::find_if(std::begin(kNombranControles), std::end(kNombranControles),
                         [&](const char *n) { return f == n; }) != std::end(kNombranControles))
            continue;
        // The uses of a file are gathered before the check, so that one failure shows them all and
        // the remaining files are still scanned.
        std::string usos;
        for (const std::string &u : pantalla::UsosEnFichero(std::filesystem::path(TORVEX_SOURCE_DIR) / f))
            usos += "\n  " + u;
        EXPECT_TRUE(usos.empty()) << f << usos;
    }
}

} // namespace
