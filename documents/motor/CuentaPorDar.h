#pragma once

#include <QString>

namespace torvex::documents {

// An account a refused posting lacks, by the window where the user gives it
// (its name in the window catalogue) and the code that window opens on ("" for
// none): a customer's or supplier's card, an article, the company's tax
// accounts, the banks or the chart of accounts.
struct CuentaPorDar {
    QString ventana;
    QString codigo;
    bool operator==(const CuentaPorDar &) const = default;
};

} // namespace torvex::documents
