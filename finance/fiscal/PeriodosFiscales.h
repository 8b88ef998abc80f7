#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace torvex::finance {

// The first and last day of a return's period ("1T" to "4T", "1" to "12")
// in a fiscal year, both included; nothing for any other text or year.
struct FechasPeriodo {
    QDate desde;
    QDate hasta;
};
std::optional<FechasPeriodo> FechasDePeriodo(const QString &periodo, const QString &ejercicio);

} // namespace torvex::finance
