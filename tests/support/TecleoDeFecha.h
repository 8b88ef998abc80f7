#pragma once

// A date box reached as the user reaches it, typed into and left with Tab.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

namespace torvex::test {

enum class LlegadaFecha {
    Clic,     // a click on its day
    Tab,      // Tab from the control before it
    ShiftTab, // Shift+Tab from the control after it
};

inline const char *NombreLlegada(LlegadaFecha l)
{
    switch (l) {
    case LlegadaFecha::Clic:
        return "clic";
    case LlegadaFecha::Tab:
        return "Tab";
    case LlegadaFecha::ShiftTab:
        return "Shift+Tab";
    }
    return "?";
}

// The control the window's focus chain puts after (or before) the box.
inline QWidget *VecinoEnElFoco(QWidget *caja, bool despues)
{
    const auto paso = [despues](QWidget *w) { return despues ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget *w = paso(caja); w && w != caja; w = paso(w))
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled()
            && w->window() == caja->window() && w->isVisibleTo(caja->window()) && !caja->isAncestorOf(w))
            return w;
    return nullptr;
}

// The box reached, its window active. Tab comes from the control before the
// box, Shift+Tab from the one after it, each reached as from the box; a
// click falls at `donde` of the width of the box's text (its day by default).
inline void LlegaAFecha(QDateEdit *caja, LlegadaFecha llegada, double donde = 0.05)
{
    ASSERT_NE(caja, nullptr);
    auto *linea = caja->findChild<QLineEdit *>();
    ASSERT_NE(linea, nullptr);
    switch (llegada) {
    case LlegadaFecha::Clic: {
        const int ancho = linea->fontMetrics().horizontalAdvance(linea->text());
        QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(int(ancho * donde) + 2, linea->height() / 2));
        break;
    }
    case LlegadaFecha::Tab:
    case LlegadaFecha::ShiftTab: {
        const bool tab = llegada == LlegadaFecha::Tab;
        QWidget *vecino = VecinoEnElFoco(caja, !tab);
        ASSERT_NE(vecino, nullptr) << "the box has no control to come from";
        vecino->setFocus(tab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        QTest::keyClick(vecino, tab ? Qt::Key_Tab : Qt::Key_Backtab, tab ? Qt::NoModifier : Qt::ShiftModifier);
        break;
    }
    }
    ASSERT_EQ(QApplication::focusWidget(), caja) << NombreLlegada(llegada);
}

// The box reached so, typed into and left with Tab.
inline void TecleaFecha(QDateEdit *caja, LlegadaFecha llegada, const QString &texto, double donde = 0.05)
{
    ASSERT_NO_FATAL_FAILURE(LlegaAFecha(caja, llegada, donde));
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), caja) << "Tab leaves the box";
}

// What the box holds, as a window reads it.
inline std::string FechaDe(const QDateEdit *caja)
{
    return caja->date().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

// The ways a user types 15/03/2026 into a date box that the box's own
// behaviour would get wrong: a click on the day, then the date with or
// without separators; Tab, then the date with them; Shift+Tab, then the
// date without.
struct TecleoDeFecha {
    LlegadaFecha llegada;
    const char *tecleado;
};
inline constexpr TecleoDeFecha TecleosDelQuinceDeMarzo[] = {
    {LlegadaFecha::Clic, "15/03/2026"},
    {LlegadaFecha::Clic, "15032026"},
    {LlegadaFecha::Tab, "15/03/2026"},
    {LlegadaFecha::ShiftTab, "15032026"},
};

} // namespace torvex::test
