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
    } casos[] = {
        {"el día, todo seguido", 0.05, "15032027", "15/03/2027"},
        {"el día, con barras", 0.05, "15/03/2027", "15/03/2027"},
        {"partes de una cifra", 0.05, "5/3/2027", "05/03/2027"},
        {"con guiones", 0.05, "07-08-2025", "07/08/2025"},
        {"el mes", 0.4, "11", "01/11/2026"},
        {"el año", 0.85, "2031", "01/01/2031"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget ventana;
        auto *caja = new QDateEdit(&ventana);
        caja->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        caja->setCalendarPopup(true);
        caja->setDate(QDate(2026, 1, 1));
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
