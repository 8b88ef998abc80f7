#pragma once

#include <QString>
#include <QVariant>

namespace torvex::session {

// The number that the leading digits of a text spell (blanks ignored), 0
// when it does not begin with a number: how company codes and years compare.
double ValorNumerico(const QString &texto);

// leelongi: reads the options of the active company from its record in the
// companies table into the session; empties EmpresaActiva when the company
// has no record (or the table cannot be searched).
void leelongi();

// ActivaEmpresaElegida: reads the options of the company chosen in the main
// bar (no decimals, masks or logo), then, when its code is above 0, makes it
// the active company and records it in Dialogo\activa.
void ActivaEmpresaElegida(const QString &empresaElegida);

} // namespace torvex::session
