// The desk tools reach the main menu, the side bar's "Para Hoy" and the
// tip of the day at start.
#include "support/ConexionesDePrueba.h"
#include "programs/TORVEX/ArranqueTorvex.h"
#include "session/mando/CatalogoVentanas.h"
#include "session/mando/DespachoPrincipal.h"
#include "session/mando/LateralPrincipal.h"
#include "session/principal/gesMain.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/ui/DialogosQt.h"

#include <gtest/gtest.h>

#include <memory>

using namespace torvex;

// The same five keys are checked on both sides of ConectaVentanas: unavailable before it,
// available after. The dispatcher is built first and kept, so the keys must become available to
// one that already exists.
TEST(Herramientas, CadaClaveAbreSuVentana)
{
    session::DespachoPrincipal despacho(nullptr, nullptr, nullptr, false);
    struct Clave {
        const char *clave, *ventana;
    };
    const Clave claves[] = {{"M6020", "GARANTIAS"}, {"M10152", "ACTUPERIODO"}, {"M10010", "ACERCA"},
                            {"M9023", "CALCNIF"},   {"M9019", "REPARABASE"}};
    for (const Clave &c : claves)
        EXPECT_FALSE(despacho.Disponible(QString::fromLatin1(c.clave))) << c.clave;
    EXPECT_FALSE(session::gesMain::AbreTruco);
    // Requested before anything is connected, so it is already in place if an ASSERT below leaves
    // the test early.
    torvex::test::DesconectaAlTerminar();
    programa::ConectaVentanas();

    session::CatalogoVentanas &catalogo = session::CatalogoVentanas::instancia();
    for (const Clave &c : claves) {
        EXPECT_TRUE(despacho.Disponible(QString::fromLatin1(c.clave))) << c.clave;
        // Loaded without a parent, so the unique_ptr is the sole owner and destroys each window
        // before the next key's turn.
        std::unique_ptr<QWidget> w(catalogo.Carga(QString::fromLatin1(c.ventana), nullptr));
        ASSERT_NE(w, nullptr) << c.ventana;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.ventana));
    }
    // "Para Hoy" of the side bar, and the calculator without a key.
    EXPECT_TRUE(catalogo.Existe(session::LateralPrincipal::VentanaDe(QStringLiteral("HOY"))));
    EXPECT_TRUE(catalogo.Existe(QStringLiteral("CALC")));
    EXPECT_TRUE(session::gesMain::AbreTruco);

    // The sales cycle's printer choice opens the suite's chooser.
    QString titulo;
    // Queued before EligeImpresora, which holds this thread until its dialog closes; the timer
    // fires inside the dialog's own event loop and closes it from there.
    QTimer::singleShot(0, [&titulo] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Impresoras") && w->isVisible()) {
                titulo = w->windowTitle();
                w->close();
            }
    });
    EXPECT_EQ(ui::DialogosQt().EligeImpresora(QString(), QString::fromUtf8("Selección de Impresora para Facturas")),
              QString()) << "closed without a click: nothing chosen";
    // titulo stays empty unless the timer found a visible Impresoras window, so this also proves
    // that the dialog was shown.
    EXPECT_EQ(titulo, QString::fromUtf8("Selección de Impresora para Facturas"));
    session::FijaBuscador({});
}
