// A date box typed as the masked date boxes are: where it is clicked, with
// or without separators.
#include "platform/ui/TecladoFecha.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;

TEST(TecladoFecha, SeTecleaDondeSePulsaConSeparadoresOSinEllos)
{
    const struct {
        const char *caso;
        double donde; // where the box is clicked, as a share of its text's width
        const char *tecleado, *queda;
        QDate muestra{2026, 1, 1}; // what the box shows before
    } casos[] = {
        {"el día, todo seguido", 0.05, "15032027", "15/03/2027"},
        {"el día, con barras", 0.05, "15/03/2027", "15/03/2027"},
        {"partes de una cifra", 0.05, "5/3/2027", "05/03/2027"},
        {"con guiones", 0.05, "07-08-2025", "07/08/2025"},
        {"el mes", 0.4, "11", "01/11/2026"},
        {"el año", 0.85, "2031", "01/01/2031"},
        // A day the month shown lacks, typed before the month that has it.
        {"el 31 sobre un mes de 28 días", 0.05, "31/01/2027", "31/01/2027", {2027, 2, 5}},
        {"el 31 sobre un mes de 30 días, seguido", 0.05, "31122026", "31/12/2026", {2026, 11, 30}},
        {"el 30 sobre febrero", 0.05, "30/04/2026", "30/04/2026", {2026, 2, 14}},
        {"el 29 sobre febrero de un año que no lo tiene", 0.05, "29/02/2028", "29/02/2028", {2027, 2, 1}},
        {"un 3 de una cifra sobre febrero", 0.05, "3/3/2027", "03/03/2027", {2027, 2, 5}},
        {"el 03 sobre febrero", 0.05, "03032027", "03/03/2027", {2027, 2, 5}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget ventana;
        auto *caja = new QDateEdit(&ventana);
        caja->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        caja->setCalendarPopup(true);
        caja->setDate(c.muestra);
        ui::TecladoFecha::Instala(caja);
        auto *otra = new QLineEdit(&ventana);
        otra->move(0, 40);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        otra->setFocus();
        auto *linea = caja->findChild<QLineEdit *>();
        ASSERT_NE(linea, nullptr);
        const int ancho = linea->fontMetrics().horizontalAdvance(linea->text());
        QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(int(ancho * c.donde) + 2, linea->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(caja->text().toStdString(), c.queda);
    }
}
