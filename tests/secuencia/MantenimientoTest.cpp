// The company's upkeep written out: each case on a fresh company, the books
// and the tool's own reading holding after every step.

#include "secuencia/CasosEscritos.h"

#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using Caso = CasoEscrito;

Paso factura(const QDate &dia) { return FacturaDeDosMartillos(dia); }
void cuadran(const std::vector<Caso> &casos) { CuadranCasos(casos); }

const QDate d1(2026, 3, 4), d2(2026, 3, 6), d3(2026, 3, 9);
const Resultado H = Resultado::Hecho;

} // namespace

// Compacted from the menu, twice (the second over the copies the first
// kept), with an invoice before and one between: every table reads as it
// did, the invoice made after it is in the books as any, and nothing but
// the copies is left in the company's folder or the program's.
TEST(Mantenimiento, LaCompactacionDejaCadaLibroComoEstaba)
{
    const Paso compacta = PasoFijo("compacta y repara la empresa", d2, {});
    cuadran({{"una vez", {factura(d1), compacta}, {H, H}},
             {"dos veces", {factura(d1), compacta, factura(d3), PasoFijo("compacta y repara la empresa", d3, {})},
              {H, H, H, H}}});
}

// The compaction in a TORVEX killed at its first step on the compact forms'
// hidden temporaries, at two in the middle and near the end of a first
// year's 276: the next opening sweeps the temporary and its journal (the
// sweep that forgot them left «.18202600001.MDB.tvxcompact-…» and its
// journal there); every table reads as before.
TEST(Mantenimiento, LaCompactacionCortadaLaBarreLaApertura)
{
    std::vector<Caso> casos;
    for (const char *k : {"1", "2", "137", "270"})
        casos.push_back({k, {factura(d1), PasoFijo("compactación cortada", d2, {{"paso del corte", k}})}, {H, H}});
    cuadran(casos);
}

// The earlier installation (the company as its folder held it then, its
// journal in the other currency) imported over this one with TORVEX closed:
// every table the importer carries has the rows the company had, the
// journal's amounts back in euros, and, the installation put back, the
// invoice made after it is in the books as any.
TEST(Mantenimiento, LaImportacionTraeLoQueHabia)
{
    cuadran({{"entera", {factura(d1), PasoFijo("importa la instalación anterior", d2, {}), factura(d3)}, {H, H, H}}});
}

// The importer killed at the first file of the company it rebuilds, at the
// fourth, the twentieth and the forty-first (counted round): TORVEX then opens
// nothing of the company and says the import was left unfinished; the
// second import says it puts the cut one right, and brings what the first
// would have.
TEST(Mantenimiento, LaImportacionCortadaLaDiceElArranqueYOtraLaArregla)
{
    std::vector<Caso> casos;
    for (const char *n : {"0", "3", "19", "40"})
        casos.push_back({n,
                         {factura(d1), PasoFijo("importación cortada", d2, {{"ficheros rehechos", n}}), factura(d3)},
                         {H, H, H}});
    cuadran(casos);
}
