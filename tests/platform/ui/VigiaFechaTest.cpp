// A line box where a date is typed over its mask, or as free text, judges
// it as it is left, by Tab, Shift+Tab or a click in another box: a day that
// is none is refused naming it, the box keeps the typing and the focus, and
// is refused again if left as it is; a date typed short is written whole; an
// empty box passes.
#include "platform/ui/DialogosGuion.h"
#include "platform/ui/VigiaFecha.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace torvex;

namespace {

// The watched box between two others in a window of its own, shown, active,
// the box holding `tenia` and the focus in the box before it.
struct VentanaDeFecha {
    QWidget ventana;
    QLineEdit *antes = new QLineEdit(&ventana);
    QLineEdit *caja = new QLineEdit(&ventana);
    QLineEdit *despues = new QLineEdit(&ventana);
    bool activa = false;

    VentanaDeFecha(const char *mascara, const char *tenia)
    {
        auto *l = new QVBoxLayout(&ventana);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, caja, despues})
            l->addWidget(w);
        if (*mascara)
            caja->setInputMask(QString::fromLatin1(mascara));
        caja->setText(QString::fromLatin1(tenia));
        ui::VigiaFecha::Vigila(caja);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        activa = QTest::qWaitForWindowActive(&ventana);
        antes->setFocus();
    }
};

enum class Salida { Tab, ShiftTab, Clic };

} // namespace

TEST(VigiaFecha, UnaFechaQueNoExisteSeRechazaAlSalirYLaCajaConservaLoTecleado)
{
    const char *const Mascara = "99/99/9999;_";
    const struct {
        const char *mascara, *tenia, *tecleado;
        Salida salida;
        const char *rechazo; // what the message names; nullptr: taken
        const char *queda;   // what the box shows after it is left
    } casos[] = {
        {Mascara, "15/06/2026", "99072026", Salida::Tab, "99/07/2026", "99/07/2026"},
        {Mascara, "15/06/2026", "31/02/2026", Salida::ShiftTab, "31/02/2026", "31/02/2026"},
        {Mascara, "15/06/2026", "29022027", Salida::Clic, "29/02/2027", "29/02/2027"},
        {Mascara, "15/06/2026", "15132026", Salida::Tab, "15/13/2026", "15/13/2026"},
        {Mascara, "", "1/", Salida::Tab, "1_/__/____", "1_/__/____"},
        {Mascara, "15/06/2026", "29022028", Salida::Tab, nullptr, "29/02/2028"},
        {Mascara, "", "1/3/2026", Salida::Clic, nullptr, "01/03/2026"},
        {Mascara, "", "15/03/26", Salida::Tab, nullptr, "15/03/2026"},
        {Mascara, "15/06/2026", "00/13/2026", Salida::Tab, "00/13/2026", "00/13/2026"},
        {"", "", "31/4/2026", Salida::Tab, "31/4/2026", "31/4/2026"},
        {"", "", "15/3/26", Salida::Tab, nullptr, "15/03/2026"},
        {"", "01/01/2026", "  ", Salida::Tab, nullptr, "  "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.tecleado);
        ui::DialogosGuion guion;
        VentanaDeFecha v(c.mascara, c.tenia);
        ASSERT_TRUE(v.activa);
        QTest::keyClick(v.antes, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), v.caja);
        QTest::keyClick(v.caja, Qt::Key_Home);
        if (!*c.mascara)
            v.caja->clear();
        guion.Responde(ui::vbOK);
        QTest::keyClicks(v.caja, QString::fromLatin1(c.tecleado));
        switch (c.salida) {
        case Salida::Tab:
            QTest::keyClick(v.caja, Qt::Key_Tab);
            break;
        case Salida::ShiftTab:
            QTest::keyClick(v.caja, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Salida::Clic:
            QTest::mouseClick(v.despues, Qt::LeftButton);
            break;
        }
        EXPECT_EQ(v.caja->displayText(), c.queda);
        if (c.rechazo) {
            const std::string aviso =
                "«" + std::string(c.rechazo)
                + "» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.";
            ASSERT_EQ(guion.Peticiones().size(), 1);
            EXPECT_EQ(guion.Ultima().texto.toStdString(), aviso);
            EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
            EXPECT_EQ(QApplication::focusWidget(), v.caja) << "the focus stays";
            // Left again untouched, it is refused again: nothing was mended.
            guion.Responde(ui::vbOK);
            QTest::keyClick(v.caja, Qt::Key_Tab);
            ASSERT_EQ(guion.Peticiones().size(), 2);
            EXPECT_EQ(guion.Ultima().texto.toStdString(), aviso);
            EXPECT_EQ(QApplication::focusWidget(), v.caja);
        } else {
            EXPECT_TRUE(guion.Peticiones().isEmpty()) << guion.Mensajes().join(u'|').toStdString();
            EXPECT_NE(QApplication::focusWidget(), v.caja);
        }
    }
}
