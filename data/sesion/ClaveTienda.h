#pragma once

#include <QString>

namespace torvex::data {

// The online shop's database password is stored protected: encrypted with the
// installation's key, a file of its own in the program folder (readable by its
// owner only), never in the company's files. Only the connection to the shop
// takes it out of that form, in memory.

// The protected form ("$tvs1$" followed by base64); empty when it cannot be made.
QString ProtegeClaveTienda(const QString &clave);

// The password in clear. A stored value without the protected form's tag is
// an older clear value and comes back as it is; a protected value that does
// not open (another installation's key, damaged) gives the empty text and
// `ok` false.
QString DesprotegeClaveTienda(const QString &guardada, bool *ok = nullptr);

bool EsClaveTiendaProtegida(const QString &guardada);

// What windows show instead of a stored password.
inline const QString MascaraClaveTienda = QStringLiteral("********");

} // namespace torvex::data
