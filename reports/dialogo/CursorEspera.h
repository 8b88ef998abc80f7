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

} // namespace torvex::reports
