#pragma once

#include <QDate>

namespace torvex {

// The active fiscal year as a number; 0 when the session has none.
int AnioDelEjercicio();

// The day of the active fiscal year nearest to `dia`: `dia` itself when it
// lies in the year (or there is no year), else the year's first or last day.
QDate DiaDelEjercicio(const QDate &dia);

// The date a new document is offered: today, kept inside the active year, so
// that the next year's first invoice is not offered a day of the old one.
QDate DiaPropuesto();

} // namespace torvex
