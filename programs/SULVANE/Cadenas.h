#pragma once

#include <QString>

namespace torvex::sulvane {

// The program's string table: menu, command and restore texts in Spanish and
// Catalan. The user's interface language picks; any language but Catalan
// gets Spanish. An unknown id gives "".
QString Cadena(int id);

// For tests: forces Catalan (true), Spanish (false) or the locale again.
void FijaCatalan(int catalan); // 1 Catalan, 0 Spanish, -1 follow the locale

} // namespace torvex::sulvane
