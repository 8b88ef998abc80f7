#pragma once

#include <QString>

#include <array>
#include <optional>

namespace torvex::data {

// Debit, credit and balance of one row of an account's year; a figure that
// is not shown is nothing.
struct FilaSaldos {
    std::optional<double> debe;
    std::optional<double> haber;
    std::optional<double> saldo;
    bool operator==(const FilaSaldos &) const = default;
};

// Rows of a year: 0 the opening entry, 1 to 12 the calendar months, 13 the
// closing entries, 14 the whole year.
using SaldosAnuales = std::array<FilaSaldos, 15>;

// The account's row of the accumulations of the open fiscal year: the
// opening and total figures always, a month's figure only when it is not
// zero, nothing for the closing. Nothing when the account has no row or
// the accumulations are not open.
std::optional<SaldosAnuales> AcumuladosCuenta(const QString &cuenta);

// The sums of the account's journal lines in one fiscal year's journal file,
// read on a connection of its own: the opening entry ("0000001", its
// earliest month), each month's lines that are neither opening, closing
// ("Cierre") nor regularisation ("Regula"), the closing entry of the
// earliest month and, for the total, every line. Only that exact account
// (its sub-accounts are not summed). Nothing when the year has no journal
// file; every row empty when the file cannot be read.
std::optional<SaldosAnuales> SumasDiarioCuenta(const QString &ejercicio, const QString &cuenta);

} // namespace torvex::data
