#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace torvex::finance {

// One line of an operation type's posting template: the grid row it came
// from (1 to 14), the amount it takes ("Base", "Cta_IVA", ...), the account,
// the concept and the side ("Debe" or "Haber").
struct LineaPlantilla {
    int linea = 0;
    QString tipo, cuenta, concepto, debhab;
    bool operator==(const LineaPlantilla &) const = default;
};

// An expense operation type of the open company with its template.
struct OperacionGasto {
    QString codigo;
    QString descripcion;
    std::vector<LineaPlantilla> lineas; // in line order
};

inline constexpr int LineasPlantilla = 14;

// The type of that code (letter case ignored; the code as stored) with its
// lines; nothing when it is not stored or the file is not open.
std::optional<OperacionGasto> LeeOperacion(const QString &codigo);

// Stores the type and exactly the lines given, in one unit of work: a line
// number the template no longer has is removed with it, so the posting never
// uses a line the window does not show. Throws the engine's refusal; then
// nothing is stored.
void GuardaOperacion(const OperacionGasto &o);

// Removes the type and every line of it in one unit of work; false when the
// code is not stored. Throws the engine's refusal; then nothing is removed.
bool BorraOperacion(const QString &codigo);

// Why the type may not go: expense invoices of the open fiscal year were
// posted with it. Empty when nothing uses it; nothing when that cannot be
// told, so that the caller keeps the type.
std::optional<QString> OperacionEnUso(const QString &codigo);

// How many operation types the open company has; nothing when that cannot
// be told.
std::optional<qint64> CuentaOperaciones();

// The usual operations of a company that has none, so that its first
// expense finds one: for each VAT rate the expense grid offers (codes 1 to
// 10, up to the first missing) an expense at that rate, coded as the rate
// ("0001", "Gasto IVA 21 %"), and one beside each withholding rate (codes 11 to 20, up to the
// first missing), coded as both ("0111": rate 1, withholding 11). The base
// goes to the chart's first other-services account (629, made when it has
// none), the VAT and the surcharge to the company's input accounts of their
// rates, the withholding to its account of withholdings made at that rate
// (an account the company has not set is proposed as the company window
// proposes it), the total to the supplier's. Every account named is made
// sure in the chart. All in one unit of work; how many were made: 0 when the
// company has operations already or no VAT rate. Throws the engine's refusal.
int CreaOperacionesHabituales();

// The code "&Nuevo" proposes, as a plain number ("18"): one above the
// highest numeric value of the stored codes, or the count of types plus one
// when that value is no whole number; a code already taken moves it on.
// Nothing when the codes cannot be read or no four-digit code is left.
std::optional<QString> ProximaOperacion();

} // namespace torvex::finance
