// What the program hands to the windows at start-up for printing: the report
// dialog, and the maintenance windows' listings put into its parameters.
#include "support/ConexionesDePrueba.h"
#include "masters/marco/PeticionListado.h"
#include "platform/report/DialogoInforme.h"
#include "platform/report/ParametrosInforme.h"
#include "programs/TORVEX/ArranqueTorvex.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace torvex;

// Checks the path from a maintenance listing to the report dialog: ConectaInformes installs both
// ends, a recording dialog then replaces the real one, and ImprimeListado must fill the shared
// report parameters before calling it with the parent window.
TEST(ConexionesTorvex, LosListadosDeLosMaestrosLleganAlDialogoDeInformes)
{
    // Must be false first, or the check after ConectaInformes would prove nothing.
    EXPECT_FALSE(masters::HayImpresorListados());
    torvex::test::DesconectaAlTerminar();
    programa::ConectaInformes();
    EXPECT_TRUE(report::HayDialogoInforme());
    ASSERT_TRUE(masters::HayImpresorListados());

    report::ParametrosInforme visto;
    QWidget *quien = nullptr;
    report::FijaDialogoInforme([&](QWidget *padre) {
        // Copies the shared parameters as they stand when the dialog is called.
        visto = report::parametrosInforme();
        quien = padre;
    });
    // Slot 4 is filled beforehand because the listing's five bases go to slots 1, 2, 3, 5 and 6:
    // "d.mdb", the fourth, lands in slot 5 and this text must survive.
    report::parametrosInforme().InformeBases[4] = QStringLiteral("del listado");
    QWidget ventana;
    masters::PeticionListado l;
    l.titulo = QStringLiteral("Indice de Carteras");
    l.plantilla = QStringLiteral("/p/Informes/indice carteras.rpt");
    l.bases = QStringList{"a.mdb", "b.mdb", "c.mdb", "d.mdb", "e.mdb"};
    masters::ImprimeListado(l, &ventana);
    EXPECT_EQ(quien, &ventana);
    EXPECT_EQ(visto.InformeTitulo, l.titulo);
    EXPECT_EQ(visto.InformePlantilla, l.plantilla);
    EXPECT_EQ(visto.InformeTipo, 0);
    const QStringList entradas{visto.InformeBases[1], visto.InformeBases[2], visto.InformeBases[3],
                               visto.InformeBases[4], visto.InformeBases[5], visto.InformeBases[6]};
    EXPECT_EQ(entradas, (QStringList{"a.mdb", "b.mdb", "c.mdb", "del listado", "d.mdb", "e.mdb"}));
    // The recording dialog holds references to this test's locals, so it is removed before they go
    // out of scope.
    report::FijaDialogoInforme({});
    masters::FijaImpresorListados({});
}
