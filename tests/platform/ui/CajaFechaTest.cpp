// A date box typed as the masked date boxes are: where it is clicked, or
// from its day when the focus comes by Tab or Shift+Tab, with or without
// separators, and left by Tab from whichever part; a date that is none is
// refused, naming what was typed.
#include "platform/ui/CajaFecha.h"
#include "platform/ui/DialogosGuion.h"
#include "support/TecleoDeFecha.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace torvex;
using test::LlegadaFecha;

namespace {

// A box between two others in a window of its own, shown and active.
struct VentanaDeFecha {
    QWidget ventana;
    QLineEdit *antes = new QLineEdit(&ventana);
    ui::CajaFecha *caja = new ui::CajaFecha(&ventana);
    QLineEdit *despues = new QLineEdit(&ventana);
    bool activa = false;

    explicit VentanaDeFecha(const QDate &muestra)
    {
        auto *l = new QVBoxLayout(&ventana);
        for (QWidget *w : std::initializer_list<QWidget *>{antes, caja, despues})
            l->addWidget(w);
        caja->setDate(muestra);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        activa = QTest::qWaitForWindowActive(&ventana);
        antes->setFocus();
    }
};

} // namespace

TEST(CajaFecha, SeTecleaDondeSePulsaODesdeElDiaConSeparadoresOSinEllos)
{
    const struct {
        const char *caso;
        LlegadaFecha llegada;
        double donde; // where a click falls, as a share of the box's text's width
        const char *tecleado, *queda;
        QDate muestra{2026, 1, 1}; // what the box shows before
    } casos[] = {
        {"el día, todo seguido", LlegadaFecha::Clic, 0.05, "15032027", "15/03/2027"},
        {"el día, con barras", LlegadaFecha::Clic, 0.05, "15/03/2027", "15/03/2027"},
        {"partes de una cifra", LlegadaFecha::Clic, 0.05, "5/3/2027", "05/03/2027"},
        {"con guiones", LlegadaFecha::Clic, 0.05, "07-08-2025", "07/08/2025"},
        {"el día solo", LlegadaFecha::Clic, 0.05, "20", "20/01/2026"},
        {"el mes", LlegadaFecha::Clic, 0.4, "11", "01/11/2026"},
        {"el año", LlegadaFecha::Clic, 0.85, "2031", "01/01/2031"},
        {"Tab, con barras", LlegadaFecha::Tab, 0, "15/03/2027", "15/03/2027"},
        {"Tab, con puntos", LlegadaFecha::Tab, 0, "15.03.2027", "15/03/2027"},
        {"Shift+Tab, todo seguido", LlegadaFecha::ShiftTab, 0, "15032027", "15/03/2027"},
        {"Shift+Tab, con barras", LlegadaFecha::ShiftTab, 0, "15/03/2027", "15/03/2027"},
        // A day the month shown lacks, typed before the month that has it.
        {"el 31 sobre un mes de 28 días", LlegadaFecha::Clic, 0.05, "31/01/2027", "31/01/2027", {2027, 2, 5}},
        {"el 31 sobre un mes de 30 días, seguido", LlegadaFecha::Clic, 0.05, "31122026", "31/12/2026", {2026, 11, 30}},
        {"el 30 sobre febrero, por Tab", LlegadaFecha::Tab, 0, "30/04/2026", "30/04/2026", {2026, 2, 14}},
        {"el 29 sobre febrero de un año que no lo tiene", LlegadaFecha::Clic, 0.05, "29/02/2028", "29/02/2028",
         {2027, 2, 1}},
        {"un 3 de una cifra sobre febrero", LlegadaFecha::Clic, 0.05, "3/3/2027", "03/03/2027", {2027, 2, 5}},
        // Read as every date text is: two digits of year are this century's or the last's.
        {"un año de dos cifras", LlegadaFecha::Tab, 0, "15/03/26", "15/03/2026"},
        {"un año de dos cifras del siglo pasado", LlegadaFecha::Clic, 0.05, "15/03/95", "15/03/1995"},
        {"el 03 sobre febrero", LlegadaFecha::Clic, 0.05, "03032027", "03/03/2027", {2027, 2, 5}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        VentanaDeFecha v(c.muestra);
        ASSERT_TRUE(v.activa);
        test::TecleaFecha(v.caja, c.llegada, QString::fromLatin1(c.tecleado), c.donde);
        EXPECT_EQ(QApplication::focusWidget(), v.despues);
        EXPECT_EQ(v.caja->text().toStdString(), c.queda);
    }
}

// What is typed and is no date, left with Tab, Enter or a click in another
// box: the user is told what was typed, the box shows the date it had, with
// its day ready to be typed again, and the focus stays in it. Typed again
// as a date, it is taken.
TEST(CajaFecha, UnaFechaQueNoExisteSeRechazaNombrandoLoTecleado)
{
    const struct {
        const char *caso;
        LlegadaFecha llegada;
        double donde;
        const char *tecleado, *nombrado;
    } casos[] = {
        {"un día de más de 31", LlegadaFecha::Clic, 0.05, "99/07/2026", "99/07/2026"},
        {"un día que el mes no tiene", LlegadaFecha::Tab, 0, "31/02/2026", "31/02/2026"},
        {"el 29 de febrero de un año que no lo tiene", LlegadaFecha::Clic, 0.05, "29022027", "29/02/2027"},
        {"el día 0", LlegadaFecha::ShiftTab, 0, "00/03/2026", "00/03/2026"},
        {"el mes 13", LlegadaFecha::Tab, 0, "15/13/2026", "15/13/2026"},
        {"el mes 13 tecleado solo", LlegadaFecha::Clic, 0.4, "13", "01/13/2026"},
        {"un año de tres cifras", LlegadaFecha::Tab, 0, "15/03/202", "15/03/202"},
        {"cifras de más", LlegadaFecha::Tab, 0, "15/03/20261", "15/03/20261"},
        {"un día con signo", LlegadaFecha::Tab, 0, "-1/06/2026", "-1/06/2026"},
        {"el día 0 con signo", LlegadaFecha::Clic, 0.05, "-0/06/2026", "-0/06/2026"},
        {"letras", LlegadaFecha::Tab, 0, "abc", "abc"},
        {"una letra en el año", LlegadaFecha::Tab, 0, "15/03/20x6", "15/03/20x6"},
    };
    const QDate muestra(2026, 1, 1);
    for (const auto &c : casos) {
        for (const Qt::Key salida : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(c.caso) + (salida == Qt::Key_Tab ? ", Tab" : ", Enter"));
            ui::DialogosGuion guion;
            VentanaDeFecha v(muestra);
            ASSERT_TRUE(v.activa);
            ui::CajaFecha *caja = v.caja;
            guion.Responde(ui::vbOK);
            ASSERT_NO_FATAL_FAILURE(test::LlegaAFecha(caja, c.llegada, c.donde));
            QTest::keyClicks(caja, QString::fromLatin1(c.tecleado));
            QTest::keyClick(caja, salida);
            ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join(u'|').toStdString();
            EXPECT_EQ(guion.Ultima().texto.toStdString(),
                      "«" + std::string(c.nombrado)
                          + "» no es una fecha: escriba el día, el mes y el año que existan, como 15/03/2026.");
            EXPECT_EQ(guion.Ultima().icono, ui::vbExclamation);
            EXPECT_EQ(QApplication::focusWidget(), caja) << "the focus stays";
            EXPECT_EQ(caja->date(), muestra) << "the date it had";
            EXPECT_EQ(caja->currentSection(), QDateTimeEdit::DaySection);
            // Typed again, from the day it is at.
            QTest::keyClicks(caja, QStringLiteral("15/03/2026"));
            QTest::keyClick(caja, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), v.despues);
            EXPECT_EQ(caja->text(), "15/03/2026");
            EXPECT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join(u'|').toStdString();
        }
    }

    // Left by a click in another box, the same.
    ui::DialogosGuion guion;
    VentanaDeFecha v(muestra);
    ASSERT_TRUE(v.activa);
    ui::CajaFecha *caja = v.caja;
    caja->setFocus(Qt::TabFocusReason);
    guion.Responde(ui::vbOK);
    QTest::keyClicks(caja, QStringLiteral("31/04/2026"));
    QTest::mouseClick(v.despues, Qt::LeftButton);
    ASSERT_EQ(guion.Peticiones().size(), 1) << guion.Mensajes().join(u'|').toStdString();
    EXPECT_TRUE(guion.Ultima().texto.startsWith(QStringLiteral("«31/04/2026» no es una fecha")));
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_EQ(caja->date(), muestra);
}
