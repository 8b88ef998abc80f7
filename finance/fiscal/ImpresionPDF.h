#pragma once

#include <QString>

#include <optional>

namespace torvex::finance {

// The fixed-width fields of the files handed to the tax agency's form
// program: no separators, every field exactly its width. A number whose
// digits do not fit its field gives nothing, so that the caller refuses the
// record instead of writing a short one that shifts every later field.

// An amount with implied decimals, `enteros` + `decimales` characters: the
// absolute value scaled to units of the last decimal, read in its decimal
// form of 15 significant digits; with 2 decimals rounded half up, with any
// other count cut. Zero-padded on the left; a negative amount has "N" first.
std::optional<QString> FormateaImporteFijo(double importe, int enteros, int decimales);

// A whole number, rounded half to even, zero-padded to the width, "N" first
// when negative. One out of the 32-bit range counts as 0.
std::optional<QString> FormateaEnteroFijo(double numero, int anchura);
// The same of a text in the system's format (a code of digits): a text that
// is no number counts as 0.
std::optional<QString> FormateaEnteroFijo(const QString &numero, int anchura);

// A text in capitals, cut to the width or padded with blanks on the right.
QString FormateaTextoFijo(const QString &texto, int anchura);

} // namespace torvex::finance
