// The main window's commands open the small maintenance windows once the
// program has registered them.
#include "PruebaMaestro.h"

#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/MenuPrincipal.h"
#include "session/mando/TablaMando.h"
#include "support/ConexionesDePrueba.h"

using namespace torvex;

namespace {

class MandoMaestros : public test::PruebaMaestro
{
};

// Runs each menu key through the dispatcher twice over: first to see that it is unavailable before
// the windows are connected, then to open its window and close it again.
TEST_F(MandoMaestros, LasTeclasDelMenuAbrenCadaVentanaModal)
{
    // The bar and the side bar are children of this widget and are deleted with it. The dispatcher
    // is declared later, so it is destroyed first, while both still exist.
    QWidget principal;
    auto *barra = new ui::CommandBar(&principal, QStringLiteral("menus"));
    session::MenuPrincipal::Construye(barra);
    auto *lateral = new ui::SideBar(&principal);
    session::DespachoPrincipal despacho(&principal, barra, lateral);
    QStringList todas;
    for (const session::EntradaMando &e : session::TablaMando())
        todas << e.clave;
    // With every key permitted, only the lack of a registered window can make a command
    // unavailable.
    despacho.FijaPermitidas(todas);

    // TIVAS serves two keys, so its name does not tell which one ran and the title is compared as
    // well, leading blanks included.
    const struct {
        const char *clave, *ventana;
        const char *titulo = nullptr; // where one window serves two keys
    } casos[] = {{"M1012", "FAMILIAS"}, {"M1014", "TIPCLIENT"}, {"M1011", "Almacenes"}, {"M1018", "FABRICANTES"},
                 {"M10223", "TIPCARTERA"},
                 {"M1016", "Representantes"},
                 {"M1017", "Proveedores"},
                 {"M1020", "Zonas"},
                 {"M1021", "POSTAL"},
                 {"M10221", "FPAGO"},
                 {"M10222", "Divisas"},
                 {"M10224", "Bancos"},
                 {"M10231", "TIVAS", "   Tipos de Irpf Vigentes"},
                 {"M10232", "TIVAS", "   Tipos de IVA/IGIC Vigentes"},
                 {"M10233", "HACIENDA"},
                 {"M1024", "IDIOM"},
                 {"M1013", "MANTART"},
                 {"M10151", "Clientes"}};
    for (const auto &c : casos)
        EXPECT_FALSE(despacho.Disponible(c.clave)) << c.clave;
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_TRUE(despacho.Disponible(c.clave));
        QString vista, titulo;
        // Queued before the command, because the window is open only while Ejecuta runs: the timer
        // fires in the event loop there. The results go out through the captured strings; if the
        // window is not found, vista stays empty and the comparison below fails.
        QTimer::singleShot(0, [&vista, &titulo, &c] {
            auto *v = qobject_cast<masters::VentanaMaestro *>(
                session::CatalogoVentanas::instancia().Abierta(QString::fromLatin1(c.ventana)));
            ASSERT_NE(v, nullptr);
            vista = v->objectName();
            titulo = v->Titulo();
            EXPECT_FALSE(v->isModal()) << "the menu and the other windows stay usable";
            // Closing the window from inside is what lets the command come back to the test.
            v->Ejecuta(ui::MarcoMantenimiento::Salir);
        });
        despacho.Ejecuta(c.clave);
        EXPECT_EQ(vista, c.ventana);
        if (c.titulo) {
            EXPECT_EQ(titulo, c.titulo);
        }
        // The catalogue must have let go of the closed window, or the second TIVAS key could find
        // the first one's window still listed.
        EXPECT_EQ(session::CatalogoVentanas::instancia().Abierta(QString::fromLatin1(c.ventana)), nullptr);
    }
}

} // namespace
