// The print step of a run proposes exactly the documents the run made.

#include "documents/ciclo/CicloDePrueba.h"

#include "documents/ciclo/ImpresionCiclo.h"
#include "platform/core/ProgramFolder.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// Sorts the numbers and cuts them wherever one is missing; both ends belong to the stretch. {9, 7,
// 8, 12} gives 7 to 9 and 12 to 12, and an empty run gives no stretch.
TEST(TramosNumeros, SoloNumerosDeLaTanda)
{
    using T = std::vector<std::pair<double, double>>;
    EXPECT_EQ(TramosNumeros({}), T{});
    EXPECT_EQ(TramosNumeros({101, 102, 103, 104, 105}), T({{101, 105}}));
    EXPECT_EQ(TramosNumeros({9, 7, 8, 12}), T({{7, 9}, {12, 12}}));
}

// Puts a recorder in place of the report dialog, so a test can see what each dialog would have
// opened with.
struct ImpresionCiclo : CicloDePrueba {
    std::vector<report::ParametrosInforme> abiertos;
    ImpresionCiclo()
    {
        // Different printers for invoices and delivery notes, so that taking the wrong setting
        // shows in the result.
        data::BaseCiclos->Execute("UPDATE CICLOTAB SET CICPRINTER4 = 'Laser', CICPRINTER3 = 'Matricial', "
                                  "DOCCICDOCU4 = 'FacturaCiclo.rpt'");
        // The parameters are one shared object: they are copied first and then reset, so a value
        // left by one dialog cannot pass for one set by the next.
        report::FijaDialogoInforme([this](QWidget *) {
            abiertos.push_back(report::parametrosInforme());
            report::parametrosInforme() = report::ParametrosInforme();
        });
    }
    // The handler holds this, so it must be taken out before the fixture goes; a later dialog
    // would otherwise write into a destroyed object.
    ~ImpresionCiclo() { report::FijaDialogoInforme({}); }
};

TEST_F(ImpresionCiclo, UnDialogoPorTramoDeLaTanda)
{
    ResultadoCiclo r;
    r.tipo = "FACT";
    // 104 is not of this run. A single dialog from 101 to 105 would print it too, so there must be
    // two.
    r.numeros = {101, 102, 103, 105};
    ImprimeDocumentosCiclo(r);
    ASSERT_EQ(abiertos.size(), 2u);
    const report::ParametrosInforme &p = abiertos[0];
    EXPECT_EQ(p.InformeTitulo, "Impresión de Facturas. Desde el número  101 hasta el número  103.");
    EXPECT_EQ(p.DesdeFacturas, 101);
    EXPECT_EQ(p.HastaFacturas, 103);
    EXPECT_EQ(p.InformeTipo, 1);
    EXPECT_EQ(p.ImpresoraPreferida, "Laser");
    EXPECT_EQ(p.InformePlantilla, CarpetaPrograma() + "/Informes/FacturaCiclo.rpt");
    // Each position stands for a fixed database; those the report does not need stay empty, like
    // 4.
    EXPECT_EQ(p.InformeBases[1], sesion().CarpetaEmpresa + "CLIENTES.MDB");
    EXPECT_EQ(p.InformeBases[3], sesion().CarpetaEmpresa + "FACTURAS2026.MDB");
    EXPECT_EQ(p.InformeBases[4], "");
    EXPECT_EQ(p.InformeBases[8], sesion().CarpetaEmpresa + "caducidades2026.MDB");
    EXPECT_EQ(p.InformeBases[9], sesion().CarpetaEmpresa + "RECIBOSCARTERA.MDB");
    EXPECT_EQ(abiertos[1].DesdeFacturas, 105);
    EXPECT_EQ(abiertos[1].HastaFacturas, 105);
}

TEST_F(ImpresionCiclo, CadaTipoConSusAjustes)
{
    const struct {
        const char *tipo;
        double informe;
        const char *plantilla, *impresora, *titulo;
        int bases;
    } casos[] = {
        {"ALBA", 2, "Albaran.rpt", "Matricial", "Impresión de Albaranes. Desde el número  3 hasta el número  3.", 4},
        {"PEDI", 3, "Pedido.rpt", "", "Impresión de Pedidos. Desde el número  3 hasta el número  3.", 6},
        {"FACT", 1, "FacturaCiclo.rpt", "Laser", "Impresión de Facturas. Desde el número  0 hasta el número  0.", 8},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        abiertos.clear();
        ResultadoCiclo r;
        r.tipo = c.tipo;
        // The invoice case is left without numbers: one dialog still opens, with 0 at both ends.
        if (r.tipo != "FACT")
            r.numeros = {3};
        data::BaseCiclos->Execute("UPDATE CICLOTAB SET CICPRINTER2 = ''");
        ImprimeDocumentosCiclo(r);
        ASSERT_EQ(abiertos.size(), 1u);
        EXPECT_EQ(abiertos[0].InformeTipo, c.informe);
        EXPECT_EQ(abiertos[0].InformeTitulo, c.titulo);
        EXPECT_TRUE(abiertos[0].InformePlantilla.endsWith(c.plantilla));
        EXPECT_EQ(abiertos[0].ImpresoraPreferida, c.impresora);
        int bases = 0;
        // Counts the positions filled in, as each kind of document needs a different number of
        // databases.
        for (const QString &b : abiertos[0].InformeBases)
            bases += !b.isEmpty();
        EXPECT_EQ(bases, c.bases);
    }
}

} // namespace
