#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <Qt>

#include <optional>

namespace torvex::ui {

// Screen measures. Window designs give sizes in twips (1440 to the inch);
// this is the one place that turns them into pixels, at the screen's logical
// DPI (96 dpi: 15 twips a pixel). Rounded to the nearest pixel.
int TwipsAPixeles(int twips, Qt::Orientation o = Qt::Horizontal);
int PixelesATwips(int pixeles, Qt::Orientation o = Qt::Horizontal);

// Number masks: "#" optional digit, "0" digit always shown, "," between digit
// places asks for thousands grouping, "." is where the decimal separator goes,
// "%" scales by 100; other characters before or after the digit places are
// copied. Up to three sections "positive;negative;zero". Rounding is half away
// from zero on the value's decimal form. A mask with only "#" before its point
// shows no integer digit below 1 (0.5 with "##,##.00" is ",50"), and one with
// only "#" shows nothing for 0. The named forms "General Number", "Standard",
// "Fixed", "Currency" and "Percent" are accepted too.
// The output uses the session's separators (DecimalDelSistema, MilesDelSistema).
QString FormateaNumero(double valor, const QString &mascara);
QString FormateaNumero(double valor, const QString &mascara, const QString &decimal, const QString &miles);

// The mask of an amount as the suite shows and prints it: thousands
// grouped, the integer zero always there ("0,35", never ",35"), and that
// many decimals (none: no separator either). Files for peers keep masks of
// their own.
QString MascaraImporte(int decimales = 2);

// Reads a number as it is displayed: optional sign, thousands separators,
// the decimal separator, a trailing "%" or "€". Nothing when it is not a number.
std::optional<double> LeeNumero(const QString &texto);
std::optional<double> LeeNumero(const QString &texto, const QString &decimal, const QString &miles);

// Whether a format is a number mask (or a named number form): the boxes and
// grid columns shown with one take numbers only.
bool EsMascaraNumerica(const QString &formato);

// The check of a box that takes a number: an empty text or a number (as
// LeeNumero reads it, a trailing "%" allowed) passes; anything else is
// refused with a message, and the caller keeps the focus in the box.
bool AdmiteNumero(const QString &texto);

// Dates and times as the system stores and shows them: "dd/mm/yyyy" and
// "HH:MM:SS". An invalid date or time gives the empty text.
QString FormateaFecha(const QDate &fecha);
QString FormateaHora(const QTime &hora);
// Reads "d/m/yyyy" (also with "-" or "." between the parts; a two-digit year
// is taken in 1930..2029). An invalid date when the text is not one.
QDate LeeFecha(const QString &texto);
QTime LeeHora(const QString &texto);

// Whether an edit mask is a date's: day, month and year ("99/99/9999"), or
// day and month alone ("##/##").
bool EsMascaraDeFecha(const QString &mascara);

// A date as a masked box holds it, its blanks left out: "1_/3_/2026" is the
// 1st of March. An invalid date when it is none.
QDate LeeFechaTecleada(const QString &texto);

// Tells the user that what was typed as a date is none, naming it.
void AvisaNoEsFecha(const QString &tecleado);

// The check of a box or cell where a date is typed: an empty one (blanks and
// separators alone) or a day that exists passes; anything else ("99/07/2026",
// "31/02/2026", "12/0_/____") is refused as the date boxes refuse it, naming
// it, and the caller keeps the typing and the focus there.
// With `diaYMes` the text is a day and month alone, as any year may have.
bool AdmiteFecha(const QString &texto, bool diaYMes = false);

// Format$ of a value with a format: numbers (and numeric text) with a number
// mask, dates and times with "dd/mm/yyyy", "HH:MM:SS" style patterns (d, dd,
// m, mm, yy, yyyy, h, hh, n/nn minutes, s, ss; "mm" after an hour is minutes);
// other text comes back as it is.
QString FormateaValor(const QVariant &valor, const QString &formato);

} // namespace torvex::ui
