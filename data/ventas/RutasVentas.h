#pragma once

#include <QString>

#include <optional>

namespace torvex::data {

// The per-year file of a document kind: the company folder, the file word,
// the fiscal year as the session holds it and ".MDB" ("Facturas2026.MDB").
// Nothing when no company folder is set or the year is not four digits, so
// that no session value can lead a file elsewhere.
std::optional<QString> RutaFicheroEjercicio(const QString &palabra);

// The per-user print copy: the company folder, the file word, a blank, the
// user code unchanged, a blank, the fiscal year without surrounding blanks
// and ".MDB" ("FacturasTemporal ANA 2026.MDB"; an empty user code leaves two
// blanks in a row). Nothing when the user code cannot stand in a file name
// or the year is not four digits.
std::optional<QString> RutaFicheroUsuario(const QString &palabra);

// A user code can be part of a file name: no separator, "..", control
// character, nor a character that file names on a shared Windows folder
// cannot hold. The empty code is accepted.
bool EsCodigoUsuarioParaFichero(const QString &codigo);

} // namespace torvex::data
