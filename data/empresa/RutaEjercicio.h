#pragma once

#include <QString>

#include <map>
#include <optional>

namespace torvex::data {

// A per-year file of the open company: the company folder, the file's own
// name, the year and the extension, joined with nothing between them.
// Nothing when no company folder is set or the year is not four digits, so
// that no text from outside ever picks another folder.
std::optional<QString> RutaAnual(const QString &nombre, const QString &ejercicio, const QString &extension);

// The per-year files of that name the company folder holds, by year,
// whatever the letter case of their names. The folder is read as it stands,
// by name only, with nothing else asked of each entry.
std::map<int, QString> FicherosAnuales(const QString &nombre, const QString &extension);

} // namespace torvex::data
