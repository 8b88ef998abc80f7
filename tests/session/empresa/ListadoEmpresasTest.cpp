// The company window's "&Listado" prints the companies' index through the
// report dialog that the program registers.
#include "data/CierraBases.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Sesion.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/MarcoMantenimiento.h"
#include "session/empresa/EMPRESA.h"

#include <gtest/gtest.h>

using namespace torvex;

TEST(ListadoEmpresas, ImprimeElIndiceATravesDelDialogoDeInformes)
{
    // The tables and the session are shared by the whole process, so the test closes what an
    // earlier one may have left open and sets the year before the directory is read.
    data::CIERRABASES();
    sesion().EjercicioActivo = QStringLiteral("2026");
    session::EMPRESA::LEEERDIRECTORIO();
    ui::DialogosGuion guion;
    {
        // Without the report dialog there is nothing to list with.
        session::EMPRESA sin;
        // This window is built while no dialog is registered and dies with its block, before the
        // second window is built.
        EXPECT_FALSE(sin.Marco()->ComandoHabilitado(ui::MarcoMantenimiento::Listado));
    }
    report::ParametrosInforme visto;
    int veces = 0;
    report::FijaDialogoInforme([&](QWidget *padre) {
        EXPECT_EQ(padre->objectName(), QStringLiteral("EMPRESA"));
        // The parameters are taken at the moment the dialog is asked for, so the checks below see
        // what the dialog would have seen.
        visto = report::parametrosInforme();
        ++veces;
    });
    session::EMPRESA w;
    ASSERT_TRUE(w.Marco()->ComandoHabilitado(ui::MarcoMantenimiento::Listado));
    w.Marco()->Ejecuta(ui::MarcoMantenimiento::Listado);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(visto.InformePlantilla, CarpetaPrograma() + QStringLiteral("\\Informes\\Indice de Empresas.rpt"));
    EXPECT_EQ(visto.InformeBases[1], CarpetaPrograma() + QStringLiteral("\\Empresas de Torvex.mdb"));
    EXPECT_EQ(visto.InformeTitulo, QStringLiteral("Listado de Empresas"));
    EXPECT_EQ(visto.InformeTipo, 0);
    EXPECT_TRUE(guion.Peticiones().isEmpty());
    // The registered callback refers to visto and veces, which end with this test, so an empty one
    // replaces it.
    report::FijaDialogoInforme({});
    data::CIERRABASES();
}
