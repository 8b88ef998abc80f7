// The live update's first words send the user to a button the window has.
#include "programs/LOFTERIN/LIVE1.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace torvex::lofterin;

TEST(PresentacionLiveUpdate, LaInvitacionNombraElBotonQueEmpiezaLaBusqueda)
{
    ConfiguracionActualizacion c;
    c.producto = QStringLiteral("TORVEX");
    LIVE1 ventana(c);
    ventana.show();
    EXPECT_EQ(ventana.Text1->toPlainText().toStdString(),
              "Haga \"Click\" sobre \"Iniciar\" para buscar la nueva versión de su producto.\n");
    // Every button the text names is on the window (Iniciar is the one that searches).
    const QRegularExpression nombrado(QStringLiteral("sobre \"([^\"]+)\""));
    QStringList botones;
    for (QPushButton *b : ventana.findChildren<QPushButton *>())
        if (b->isVisible())
            botones << b->text();
    int nombrados = 0;
    for (auto m = nombrado.globalMatch(ventana.Text1->toPlainText()); m.hasNext(); ++nombrados)
        EXPECT_TRUE(botones.contains(m.next().captured(1))) << botones.join(u',').toStdString();
    EXPECT_EQ(nombrados, 1);
    EXPECT_EQ(ventana.Label8->text(), "Iniciar");
}
