#pragma once

#include "documents/motor/Importe.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace torvex::documents {

// Texts and numbers of an open document: how a typed text reads as a
// number, and how a number is shown.

// The text read as a number with the session's separators (grouping
// accepted); empty or not a number is 0.
double Numero(const QString &texto);
// The same, but nothing when the text is empty or not a number.
std::optional<double> NumeroRegional(const QString &texto);
// The number the text begins with, read with a point as the decimal
// separator and blanks skipped; 0 when it does not begin with one.
double NumeroInicial(const QString &texto);

// A field's value as a number: numbers as they are, text read with the
// session's separators or else by its leading number; no value is 0.
double NumeroDeCampo(const QVariant &valor);

// A number in the plain conversion: the session's decimal separator, no
// grouping, no fixed count of decimals ("17,1", "-3", "0").
QString TextoNumero(double valor);

// A figure kept in a text column that declares what it holds (data::ClaseCifra
// on a text, as an article's last purchase price): every program writes it
// with TextoDeCifra and reads it with CifraDeTexto, whatever the session. The
// text is the plain conversion's, so it carries the separator of the session
// that wrote it; the reading takes either back: a lone "," or "." is the
// decimal separator (the writer never groups: "0.05" is five hundredths in a
// comma session too), with both the last one is, and one repeated groups
// thousands ("1.234.567"). Blank is 0; a text that is no figure, its
// leading number.
QString TextoDeCifra(double valor);
double CifraDeTexto(const QString &texto);
// A stored figure of such a column or of a numeric one: numbers as they are,
// text as CifraDeTexto reads it; no value is 0.
double CifraGuardada(const QVariant &valor);

// A stored value as a box shows it: numbers with the session's separator
// and no mask (an account of ten digits stays whole), dates as
// "dd/mm/yyyy", text as it is.
QString TextoGuardado(const QVariant &valor);
// The figure that plain conversion writes, as an exact decimal: 15
// significant digits; one below 10^-4 or from 10^15 up to the cent.
Importe ImportePlano(double valor);
// A number shown with a display mask ("##,##.00", "##.00", "##,##").
QString ConMascara(double valor, const QString &mascara);
// The decimals a mask shows ("##,##.00" 2, "##,##" 0).
int DecimalesMascara(const QString &mascara);
// The value rounded as the mask shows it, half away from zero.
double RedondeaMascara(double valor, const QString &mascara);

// The company works in pesetas. Some of the amount procedures compare the
// currency exactly with "Pesetas", others in capitals with "PESETAS".
bool PesetasExacto();
bool PesetasMayusculas();

} // namespace torvex::documents
