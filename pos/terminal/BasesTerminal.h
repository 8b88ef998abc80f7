#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace torvex::pos {

// Opens every database the terminal works with on the company and year of
// the session, creating first those that are missing (an existing file is
// never handed to a create operation, so older files are not upgraded
// here). A step that fails is passed over; its tables stay closed. The
// progress callback is called 50 times, with 2, 4, ... 100.
void AbreBasesTerminal(const std::function<void(int porcentaje)> &avance = {});

// Whether the folder holds a file of that name, in any letter case.
bool ExisteFicheroEnCarpeta(const QString &carpeta, const QString &nombre);

// The display format of a count of decimals stored as text in the company
// record: "##,#0." and that many "0"; "##,#0.00" for a null or a negative count.
QString FormatoDeDecimales(const QVariant &decimales);

// The terminal's quantity, price and amount formats from the company record
// of the active company; the money format always keeps two decimals.
void CalculaFormatosDecimales();

// Decimals a format shows ("##,#0.000" shows 3).
int DecimalesDeFormato(const QString &formato);
// Rounds as the format shows the value.
double RedondeaConFormato(double valor, const QString &formato);
// The value as the format shows it, with the session's separators.
QString AplicaFormato(double valor, const QString &formato);

// The till's billing series: the first two characters of its
// CAJASCANALFACTURACION, "00" when the till has no row.
QString LeeCanalCaja(const QString &caja);

} // namespace torvex::pos
