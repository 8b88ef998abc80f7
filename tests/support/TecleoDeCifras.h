#pragma once

// Typing any character as a keyboard or a pasting tool gives it: letters of
// other scripts, the minus sign, full-width digits, each as one key.
#include <QString>
#include <QTest>
#include <QWidget>

namespace torvex::test {

inline void TecleaTexto(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        const int tecla = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(c.unicode());
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(tecla), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key(tecla), QString(c), Qt::NoModifier);
    }
}

} // namespace torvex::test
