#include "platform/core/Sesion.h"
#include "session/inicio/EstadoSesion.h"
#include "session/principal/CHAO.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::session;

namespace {
// Shows the dialog modally and lets `haz` act on it once it is up.
void muestra(const std::function<void(CHAO &)> &haz)
{
    CHAO chao;
    QTimer::singleShot(0, &chao, [&] { haz(chao); });
    chao.exec();
}
} // namespace

TEST(CHAO, OffersTheThreeChoicesOfTheSession)
{
    sesion().UsuarioActivo = "ANA";
    CHAO chao;
    EXPECT_EQ(chao.windowTitle(), "Salir de TorVex 3");
    ASSERT_EQ(chao.Combo1()->count(), 3);
    EXPECT_EQ(chao.Combo1()->itemText(0), "Salir de TorVex .- Versión 3.32.3400");
    EXPECT_EQ(chao.Combo1()->itemText(1), "Cerrar la sesión ANA");
    EXPECT_EQ(chao.Combo1()->itemText(2), "Hibernar Torvex 3 ");
    EXPECT_EQ(chao.Combo1()->currentIndex(), 0);
    EXPECT_TRUE(chao.Command1()->isDefault());
}

TEST(CHAO, EnterEscapeAndTheCloseBox)
{
    estado().RespuestaSalida = 0;
    // Enter at once: the first choice, leave.
    muestra([](CHAO &c) { QTest::keyClick(c.Combo1(), Qt::Key_Return); });
    EXPECT_EQ(estado().RespuestaSalida, 0);

    // The chosen entry's index is the answer.
    muestra([](CHAO &c) {
        c.Combo1()->setCurrentIndex(2);
        c.Command1()->click();
    });
    EXPECT_EQ(estado().RespuestaSalida, 2);

    // The close box writes nothing: the previous answer (hibernate) stands.
    muestra([](CHAO &c) { c.close(); });
    EXPECT_EQ(estado().RespuestaSalida, 2);

    // Escape is "Cancelar": 4, and after it the close box keeps 4.
    muestra([](CHAO &c) { QTest::keyClick(&c, Qt::Key_Escape); });
    EXPECT_EQ(estado().RespuestaSalida, 4);
    muestra([](CHAO &c) { c.close(); });
    EXPECT_EQ(estado().RespuestaSalida, 4);
}
