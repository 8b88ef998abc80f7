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

// A VAT rate (codes 1 to 10) or a withholding rate (11 to 20) of the rate
// table as an expense takes it, with the accounts an operation of it posts
// to: for VAT the company's input account of its rate and, with a
// surcharge, the surcharge's; for a withholding its account of withholdings
// made. An account the company has not set is the one the company window
// proposes; none when neither gives one.
struct TipoDeGasto {
    int codigo = 0;
    QString descripcion; // "Libre" when the table has none
    double tasa = 0, recargo = 0;
    QString cuenta, cuentaRecargo;
};

// Every rate of the ten codes from `primero` (1 or 11) that the table has,
// in code order: a code it lacks is passed over, the later ones still come.
std::vector<TipoDeGasto> TiposDeGasto(int primero);

// A rate code as the expense grid shows and lists it: two digits ("04").
QString CodigoDeTipo(int codigo);

// The VAT and withholding codes an operation's template posts: the rate
// whose accounts its VAT line (and its surcharge line, or none) names, the
// withholding whose account its withholding line names; an empty code for
// a template with no such line. Nothing for a code whose line names an
// account no rate of the table posts to.
struct TiposDeOperacion {
    std::optional<QString> iva, irpf;
};
TiposDeOperacion TiposDe(const OperacionGasto &o);

// How many operation types the open company has; nothing when that cannot
// be told.
std::optional<qint64> CuentaOperaciones();

// The usual operations of a company that has none, so that its first
// expense finds one: for each VAT rate the expense grid offers
// (TiposDeGasto) an expense at that rate, coded as the rate ("0001", "Gasto
// IVA 21 %"), and one beside each withholding rate, coded as both ("0111":
// rate 1, withholding 11). The base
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
