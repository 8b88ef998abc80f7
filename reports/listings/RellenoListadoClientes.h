#pragma once

#include <QString>

namespace torvex::reports {

// Fills the user's customer-listing file with the customers whose code lies
// from desde to hasta (as text, both included), by code or by name, each
// with up to four phone numbers and a fax from the company's phone rows.
// The file is made first when missing. False when it could not be filled.
bool RellenaListadoClientes(const QString &desde, const QString &hasta, bool alfabetico);

} // namespace torvex::reports
