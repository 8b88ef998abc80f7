#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::data {

// The rows of the company window's settings grid: captions, choice lists,
// masks and the defaults of a new company. Logic only; the window shows it.
namespace ajustes {

constexpr int FilasFa = 81; // rows 0 to 80

// Row captions; a leading "!" marks a section header.
const QStringList &Captions();
bool EsSeccion(int fila);

enum class Lista { Ninguna, Fija, FormasPago, Almacenes };
enum class Mascara { Pon, Quita, Mantiene };

// The choice list a row offers, as one text of items separated by "|".
// FormasPago and Almacenes are built from the company's files at the time.
Lista TipoLista(int fila);
QString ListaFija(int fila);
Mascara MascaraDe(int fila);
inline const QString MascaraDosCaracteres = QStringLiteral("&&");

// What a new company shows in a row; nothing when the row is not written.
// Rows 54 and 55 depend on the account-code width in force.
std::optional<QString> Defecto(int fila, int longitudCuenta);

// The account-code width the digit rows (44 to 51) define.
int Maxima(const QStringList &valores);

// The leading number of a text, 0 when it has none (as Val reads it).
double NumeroInicial(const QString &texto);

// A stored code becomes the whole list item it starts: "EUR" in
// "PTS Pesetas|EUR Euros" reads "EUR Euros". Unchanged when not found.
QString ExpandeEnLista(const QString &texto, const QString &lista);

// Items of a list built from rows: code, a blank, description, then "|".
QString ItemLista(const QString &codigo, const QString &descripcion);

} // namespace ajustes
} // namespace torvex::data
