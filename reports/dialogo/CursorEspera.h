#pragma once

#include <QApplication>

namespace torvex::reports {

// The busy pointer while a preparation or a print runs; put back however it ends.
class CursorEspera
{
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

// The plain pointer over a window that asks the user while a print runs.
class CursorNormal
{
public:
    CursorNormal() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~CursorNormal() { QApplication::restoreOverrideCursor(); }
    CursorNormal(const CursorNormal &) = delete;
    CursorNormal &operator=(const CursorNormal &) = delete;
};

} // namespace torvex::reports
