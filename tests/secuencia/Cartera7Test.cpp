// Written runs of a remittance undone after the bank credited it: 43's
// invoice of 01/10/2026 (receipts 1 of 57,18 and 2 of 57,17), its first
// receipt remitted at discount to bank 0002 as remittance 1, then the
// remittance credited whole once its file went out, or that receipt
// credited alone, or that receipt returned unpaid; the undo is refused.

#include "secuencia/CasosEscritos.h"
#include "secuencia/Secuencia.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;
using R = Resultado;

std::vector<Paso> yaAbonada(std::vector<Paso> entre)
{
    std::vector<Paso> p{FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
                        PasoFijo("remesa", {2026, 10, 2},
                                 {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
                                  {"remesa al cobro", "no"}})};
    p.insert(p.end(), entre.begin(), entre.end());
    p.push_back(PasoFijo("deshace una remesa abonada", {2026, 10, 8}, {{"remesa abonada", "0002/1"}}));
    return p;
}

} // namespace

TEST(Secuencia, UnaRemesaQueElBancoYaAbonoNoSeDeshace)
{
    struct Caso {
        const char *nombre;
        std::vector<Paso> entre;
        const char *dicho;
    };
    const std::vector<Caso> casos{
        {"abonada entera",
         {PasoFijo("fichero de una remesa", {2026, 10, 4}, E{{"remesa", "1"}}),
          PasoFijo("remesa abonada", {2026, 10, 6}, E{{"remesa", "1"}})},
         "deshace la remesa 1 del banco 0002, abonada por el banco"},
        {"con un recibo abonado",
         {PasoFijo("recibo abonado", {2026, 10, 4}, E{{"remesa", "1"}, {"recibo", "1/1"}})},
         "deshace la remesa 1 del banco 0002, con los recibos abonados 1"},
        {"con un recibo impagado",
         {PasoFijo("recibo impagado", {2026, 10, 4}, E{{"remesa", "1"}, {"recibo", "1/1"}})},
         "deshace la remesa 1 del banco 0002, con los recibos impagados 1"},
    };
    std::vector<CasoEscrito> escritos;
    for (const Caso &k : casos) {
        escritos.push_back({k.nombre, yaAbonada(k.entre), std::vector<R>(k.entre.size() + 3, R::Hecho)});
    }
    CuadranCasos(escritos, [&](size_t k, const Informe &i) {
        const QString relato = i.relato.join(u'\n');
        EXPECT_TRUE(relato.contains(QString::fromUtf8(casos[k].dicho))) << relato.toStdString();
    });
}

// 43's invoice remitted to bank 0002 once its card lacks the risk account of
// the remittance's kind: refused, nothing stored or posted; the card gets its
// account back, and the same receipt is remitted next as any other.
TEST(Secuencia, UnaRemesaAUnBancoSinSuCuentaDeRiesgoNoSeGenera)
{
    const auto caso = [](bool alCobro) {
        const char *cobro = alCobro ? "sí" : "no";
        return std::vector<Paso>{
            FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
            PasoFijo("remesa a un banco sin su cuenta de riesgo", {2026, 10, 2},
                     {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
                      {"remesa al cobro", cobro}}),
            PasoFijo("remesa", {2026, 10, 3},
                     {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
                      {"remesa al cobro", cobro}})};
    };
    const std::vector<R> hechos{R::Hecho, R::Hecho, R::Hecho};
    CuadranCasos({{"al descuento", caso(false), hechos}, {"al cobro", caso(true), hechos}},
                 [](size_t k, const Informe &i) {
                     const char *dicho[] = {"el banco 0002 sin cuenta de «Riesgo Descuento»",
                                            "el banco 0002 sin cuenta de «Riesgo Cobro»"};
                     const QString relato = i.relato.join(u'\n');
                     EXPECT_TRUE(relato.contains(QString::fromUtf8(dicho[k]))) << relato.toStdString();
                     EXPECT_TRUE(relato.contains(QStringLiteral("remesa 1"))) << relato.toStdString();
                 });
}

// 43's first receipt remitted to bank 0002, and the remittance's file asked
// for while the bank's card lacks the account it credits, in «General» and in
// «Soporte Magnético»: refused, nothing written nor marked; the card gets the
// account back, and the file is written next as any other.
TEST(Secuencia, ElFicheroDeUnaRemesaAUnBancoSinSuCuentaNoSeEscribe)
{
    CuadranCasos(
        {{"sin la cuenta que abona",
          {FacturaDeDosMartillos({2026, 10, 1}, "0000000043"),
           PasoFijo("remesa", {2026, 10, 2},
                    {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"}, {"remesa al cobro", "no"}}),
           PasoFijo("fichero de una remesa a un banco sin su cuenta", {2026, 10, 3}, {{"remesa sin fichero", "0002/1"}}),
           PasoFijo("fichero de una remesa", {2026, 10, 4}, {{"remesa", "1"}})},
          {R::Hecho, R::Hecho, R::Hecho, R::Hecho}}},
        [](size_t, const Informe &i) {
            const QString relato = i.relato.join(u'\n');
            EXPECT_TRUE(relato.contains(QStringLiteral("el banco 0002 sin la cuenta que abona"))) << relato.toStdString();
            EXPECT_TRUE(relato.contains(QStringLiteral("fichero R"))) << relato.toStdString();
        });
}
