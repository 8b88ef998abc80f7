#pragma once

#include <QApplication>

namespace torvex::reports {

// The busy pointer while a preparation or a print runs (or another one, for
// a window that asks meanwhile); put back however it ends.
class CursorEspera
{
public:
    explicit CursorEspera(Qt::CursorShape forma = Qt::BusyCursor) { QApplication::setOverrideCursor(forma); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace torvex::reports
