#pragma once

#include <QByteArray>

#include <initializer_list>

namespace torvex::test {

// A layout's copy as the ticket printer receives it, written out by hand:
// each line ended with CR LF, then the ten-line feed, the paper cut "i"
// after its ESC, and one last empty line.
inline QByteArray TicketImpreso(std::initializer_list<QByteArray> lineas)
{
    QByteArray r;
    for (const QByteArray &l : lineas)
        r += l + "\r\n";
    for (int i = 0; i < 10; ++i)
        r += "\r\n";
    return r + "\x1bi\r\n\r\n";
}

} // namespace torvex::test
