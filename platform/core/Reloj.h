#pragma once

#include <QDate>
#include <QDateTime>

namespace torvex {

// The business date and time of the program. Everything that stamps a
// document, proposes a date or picks the current fiscal year asks here, so a
// test can fix the moment and a run across midnight or New Year stays sound.
QDate Hoy();
QDateTime Ahora();

// Fixes the moment Hoy() and Ahora() return; an invalid value goes back to
// the wall clock. A program started with TORVEX_AHORA set (ISO 8601) starts
// fixed at that moment.
void FijaAhora(const QDateTime &momento);

} // namespace torvex
