// The article window of TORVEX's menu on a company TORVEX made and holds
// open: a new article typed and saved is stored with its price and a stock
// of 0, as in every program that offers the window.
#include "programs/TORVEX/ArranqueTorvex.h"
#include "platform/ui/CommandBarTool.h"
#include "platform/ui/DialogosGuion.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/principal/gesMain.h"
#include "support/ArticuloTecleado.h"
#include "support/ConexionesDePrueba.h"
#include "support/InstalacionDePrueba.h"
#include "support/VentanasDePrueba.h"

#include <QAction>

using namespace torvex;

TEST(ArticulosEnTorvex, LaVentanaDeArticulosDelMenuGrabaUnArticuloNuevo)
{
    test::InstalacionDePrueba instalacion;
    instalacion.AbreTorvex();
    instalacion.AbreEnEsteProceso();
    test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    ui::DialogosGuion guion;

    session::gesMain principal;
    principal.Despacho()->AplicaDerechos(instalacion.usuario);
    principal.Despacho()->AplicaEstado();
    QString codigo;
    test::CuandoAparezca<masters::MANTART>("MANTART", [&](masters::MANTART *v) {
        codigo = test::TecleaArticuloNuevo(*v, QStringLiteral("Martillo de carpintero"), QStringLiteral("12"));
        v->close();
    });
    // Archivo → Artículos, a window TORVEX shows modally.
    ui::CommandBarTool *menu = principal.Tool(QStringLiteral("M1013"));
    ASSERT_TRUE(menu && menu->Enabled());
    menu->action()->trigger();
    EXPECT_TRUE(guion.Mensajes().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
    EXPECT_EQ(codigo, "0000000001");
    EXPECT_EQ(test::ArticuloGuardado(instalacion.CarpetaEmpresa(), codigo), "0000000001|Martillo de carpintero|12|0");
}
