// The article window of Produccion's menu, the program started from TORVEX's
// menu with its ticket on a company TORVEX made and holds open: a new article
// typed and saved is stored with its price and a stock of 0, as in TORVEX.
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "programs/Produccion/IMFACProduccion.h"
#include "support/ArticuloTecleado.h"
#include "support/VentanasDePrueba.h"
#include "ProduccionEnInstalacion.h"

#include <QAction>

using namespace torvex;

TEST(ArticulosEnProduccion, LaVentanaDeArticulosDelMenuGrabaUnArticuloNuevo)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    const auto llamada = instalacion.Lanza([](session::ArranqueProgramas &a) { a.ArrancaProduccion(); });
    ASSERT_EQ(llamada.objetivo, QStringLiteral("Produccion"));
    ui::DialogosGuion guion;
    QString codigo;
    const int salida = test::ConProduccion(llamada, [&](produccion::ProdMain &principal) {
        test::CuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *v) {
            codigo = test::TecleaArticuloNuevo(*v, QStringLiteral("Mesa de roble"), QStringLiteral("240"));
            v->close();
        });
        // Archivo → Artículos, a window the program shows modally.
        ui::CommandBarTool *menu = principal.Tool(QStringLiteral("M01004"));
        ASSERT_TRUE(menu && menu->Enabled());
        menu->action()->trigger();
    });
    EXPECT_EQ(salida, 0);
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(codigo, "0000000001");
    EXPECT_EQ(test::ArticuloGuardado(instalacion.CarpetaEmpresa(), codigo), "0000000001|Mesa de roble|240|0");
}
