// A user's road through the sales-cycle window with the real runs: two
// quotations ticked whole become orders (their units reserved), the orders
// delivery notes (reservation released, units out), and the notes of the
// grouping customer one invoice; each list loses what went on.

#include "documents/ciclo/CicloDePrueba.h"
#include "support/TestEnv.h"

#include "documents/ciclo/ventana/CICLOVEN.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/grid/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

struct RecorridoCiclo : CicloDePrueba {
    // Opens the step's pending list, ticks everything and runs the command;
    // with a picture's name, the ticked list is left for people to look at.
    static void procesa(CICLOVEN &w, int paso, const char *herramienta, const char *foto = nullptr)
    {
        QTest::mouseClick(w.BotonPaso(paso), Qt::LeftButton);
        QTest::mouseClick(w.Label6(1), Qt::LeftButton);
        w.Check(6)->setChecked(false);
        w.ActiveBar21()->Tools("Tool6")->action()->trigger();
        if (foto) {
            EXPECT_TRUE(w.grab().save(artifactDir() + "/" + foto));
        }
        w.ActiveBar21()->Tools(herramienta)->action()->trigger();
    }
    static double cuenta(dao::DatabaseRef &base, const char *tabla)
    {
        return Uno(base, QString("SELECT COUNT(*) FROM %1").arg(tabla)).toDouble();
    }
};

TEST_F(RecorridoCiclo, PresupuestoPedidoAlbaranFactura)
{
    const double p1 = Documento("PRES", {{{"TORNILLO", "10", "1", "7000000001"}, {"TALADRO", "2", "50", "7000000002"}}});
    const double p2 = Documento("PRES", {{{"LIBRO", "1", "20", "7000000003"}}});
    ASSERT_GT(p2, p1);
    CICLOVEN w;
    w.show();
    // Each run says what it made.
    for (int i = 0; i < 3; ++i)
        guion.Responde(ui::vbOK);

    procesa(w, 1, "Tool1");
    EXPECT_EQ(cuenta(data::BasePedidos, "PedidosTabla"), 2);
    EXPECT_EQ(cuenta(data::BasePedidos, "PEDIDOSLineas"), 3);
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKRESERVADO"), 10);
    EXPECT_EQ(Uno(data::BasePresupuestos, "SELECT COUNT(*) FROM PresupuestoLineas WHERE PRECOM2DocuVa = 0").toDouble(), 0);
    EXPECT_EQ(w.SELEDOCU()->Rows(), 1) << "the quotations went";
    EXPECT_TRUE(w.SELEDOCU()->isVisible());

    procesa(w, 2, "Tool2", "CICLOVEN.png");
    EXPECT_EQ(cuenta(data::BaseAlbaranes, "ALBARANESLineas"), 3);
    EXPECT_EQ(Stock("TORNILLO", "CSTOCKRESERVADO"), 0);
    EXPECT_EQ(Stock("TORNILLO"), -10);
    EXPECT_EQ(w.SELEDOCU()->Rows(), 1);

    procesa(w, 3, "Tool3");
    EXPECT_EQ(cuenta(data::BaseFacturas, "FacturaTabla"), 1) << "the customer groups its notes";
    EXPECT_EQ(cuenta(data::BaseFacturas, "FACTURASLineas"), 3);
    EXPECT_EQ(Uno(data::BaseAlbaranes, "SELECT COUNT(*) FROM ALBARANESLineas WHERE ALBARAN2DocuVa = 0").toDouble(), 0);
    EXPECT_EQ(w.SELEDOCU()->Rows(), 1);
    EXPECT_FALSE(w.SSPanel11()->isVisible());
    EXPECT_EQ(Mensajes(), "Se han generado 2 pedidos de la serie 00: números 1 y 2. | Se han generado 2 albaranes de "
                          "la serie 00: números 1 y 2. | Se ha generado la factura número 45 de la serie 00.");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(u'|').toStdString();
}

} // namespace
