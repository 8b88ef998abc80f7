#include "platform/ui/DialogosGuion.h"
#include "tools/calculadoras/CALC.h"
#include "tools/calculadoras/CALCNIF.h"
#include "tools/calculadoras/Calculadora.h"
#include "tools/calculadoras/LetraNif.h"
#include "support/Espera.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace torvex;

TEST(LetraNif, TablaDeIdentidades)
{
    struct Caso {
        const char *tecleado, *resultado;
    };
    const Caso casos[] = {
        {"12345678", "12345678Z"},
        {"12345678Z", "12345678Z"},  // Enter again: the letter is worked out anew
        {"12345678X", "12345678Z"},  // and a wrong one replaced
        {"123456789", "12345678Z"},  // the ninth digit is dropped
        {"00000023", "00000023T"},   // remainder 0
        {"00000022", "00000022E"},   // remainder 22
        {"123", "123P"},             // not zero-filled
        {"12345678.9", "12345678Z"},
        {"1234.5", "1234.5"},        // a fraction has no letter
        {"-1234567", "-1234567G"},   // floored: remainder 4
        {"1 2 3", "1 2 3P"},         // blanks are skipped but kept
        {"", ""},
        {"0", "0"},
        {"00000000", "00000000"},
        {"X1234567L", "X1234567L"},  // a foreign resident's number
        {"B12345678", "B12345678"},  // a company's identity
        {"&H1F", "&H1FP"},           // 31: remainder 8
        {"1E3", "1E3B"},             // 1000: remainder 11
        {"1D400", "1D400"},          // past a double's range: no number
        {"45.6E1", "45.6E1L"},       // 456: remainder 19
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tools::CalculaLetraNIF(QString::fromLatin1(c.tecleado)), QString::fromLatin1(c.resultado)) << c.tecleado;
}

TEST(LetraNif, LaVentanaCalculaConEnterYSeVaciaConDobleClic)
{
    tools::CALCNIF w;
    w.show();
    auto *caja = w.findChild<QLineEdit *>(QStringLiteral("Text1"));
    QTest::keyClicks(caja, QStringLiteral("12345678"));
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(caja->text(), QStringLiteral("12345678Z"));
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(caja->text(), QStringLiteral("12345678Z"));
    QTest::mouseDClick(caja, Qt::LeftButton);
    EXPECT_TRUE(caja->text().isEmpty());
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

namespace {
// Keys as the calculator's buttons name them: digits, operators, "%", "C",
// "E" for "CE" and "." for the keypad's point.
QString pulsa(tools::Calculadora &c, const char *teclas)
{
    for (const char *t = teclas; *t; ++t) {
        if (*t >= '0' && *t <= '9')
            c.Cifra(*t - '0');
        else if (*t == '.')
            c.PuntoDecimal();
        else if (*t == '%')
            c.Porcentaje();
        else if (*t == 'C')
            c.Borra();
        else if (*t == 'E')
            c.BorraEntrada();
        else
            c.Operador(QLatin1Char(*t));
    }
    return c.Pantalla();
}
} // namespace

TEST(Calculadora, DeIzquierdaADerechaSinPrecedencia)
{
    struct Caso {
        const char *teclas, *pantalla;
    };
    const Caso casos[] = {
        {"", "0."},
        {"12", "12."},
        {"5+3-2=", "6"},
        {"5+3-2==", "6"},      // no repeat of the last operation
        {"2+3*4=", "20"},
        {"5+3=7+1=", "8"},     // a new calculation from the new number
        {"-", "-0."},
        {"-5", "-5."},
        {"-5+2=", "-3"},
        {"9-", "9."},
        {"9--4=", "13"},       // a minus after an operator starts a negative number
        {"5+=3+", "3."},       // "=" replaced the pending "+"
        {"200+10%=", "20"},
        {"1.5*2=", "3"},
        {"1..5", "1.5"},       // a second point changes nothing
        {"10/4=", "2.5"},
        {"1/3=", "0.333333333333333"},
        {"9+5E1=", "10"},      // "CE" clears the entry only
        {"9+5C", "0."},
        {"5%%3+", "3."},       // three operands: nothing computes until "C"
        {"5%%3+C2+2=", "4"},
    };
    for (const Caso &c : casos) {
        tools::Calculadora calc;
        EXPECT_EQ(pulsa(calc, c.teclas), QString::fromLatin1(c.pantalla)) << c.teclas;
    }
}

TEST(Calculadora, LaVentanaAvisaDeLaDivisionPorCeroYAtiendeAlTecladoNumerico)
{
    ui::DialogosGuion dialogos;
    dialogos.Responde(ui::vbOK);
    tools::CALC w;
    w.show();
    auto *pantalla = w.findChild<QLabel *>(QStringLiteral("Readout"));
    EXPECT_EQ(pantalla->text(), QStringLiteral("0."));
    for (const char *b : {"Number_9", "Operator_0", "Number_0", "Operator_4"})
        w.findChild<QPushButton *>(QString::fromLatin1(b))->click();
    ASSERT_EQ(dialogos.Peticiones().size(), 1);
    EXPECT_EQ(dialogos.Ultima().texto, QStringLiteral("Can't divide by zero"));
    EXPECT_EQ(dialogos.Ultima().titulo, QStringLiteral("Calculator"));
    EXPECT_EQ(dialogos.Ultima().icono, ui::vbExclamation);
    EXPECT_EQ(pantalla->text(), QStringLiteral("9."));

    w.findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    QTest::keyClick(&w, Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_Asterisk, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(pantalla->text(), QStringLiteral("15"));

    // The main keyboard types the same, the comma as the point.
    w.findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    QTest::keyClicks(&w, QStringLiteral("12,5-2,5"));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(pantalla->text(), QStringLiteral("10"));
}

// Every key shows whole, none under another, the point included: 0.5 + 2.25
// typed with the mouse alone.
TEST(Calculadora, CadaTeclaEnSuSitio)
{
    tools::CALC w;
    w.show();
    ASSERT_TRUE(torvex::test::EsperaExpuesta(&w));
    const QList<QPushButton *> teclas = w.findChildren<QPushButton *>();
    EXPECT_EQ(teclas.size(), 20);
    for (QPushButton *a : teclas) {
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(w.rect().contains(QRect(a->mapTo(&w, QPoint()), a->size()))) << a->objectName().toStdString();
        for (QPushButton *b : teclas) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
    }
    for (const char *b : {"Number_0", "Decimal", "Number_5", "Operator_1", "Number_2", "Decimal", "Number_2",
                          "Number_5", "Operator_4"})
        w.findChild<QPushButton *>(QString::fromLatin1(b))->click();
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Readout"))->text(), QStringLiteral("2.75"));
}
