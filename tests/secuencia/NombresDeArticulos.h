#pragma once

// The check's own record of the articles' names: the company's as it was
// made, and over them what each step made, renamed or deleted, as the
// check typed or composed it (a company opened starts it empty). The till's
// lookup lists every article by name, so it is read against this.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace torvex::secuencia {

// By code: the name a step gave an article, or nothing for one it deleted.
std::map<QString, std::optional<QString>> &NombresDeArticulos();
void NombraArticulo(const QString &codigo, const QString &nombre);
void QuitaArticulo(const QString &codigo);
// The variants a generator listed (code and description), each named as the
// check composes it: the model's name, the size, the colour, for sizes
// `desde` to `hasta` by twos. A listed one none of those matches is left out.
void NombraVariantes(const QString &modelo, int desde, int hasta, const QStringList &colores,
                     const std::vector<std::pair<QString, QString>> &listadas);
// An article's name as the record has it now (empty for one it lacks).
QString NombreDeArticulo(const QString &codigo);
// Every article's name the company holds now, the record over the
// company's, in the order of their bytes (as the file sorts them).
QStringList NombresDeLosArticulos();

} // namespace torvex::secuencia
