#pragma once

#include <QString>

namespace torvex::data {

// What the main program passes to the programs it starts, checked by them
// before they use it. Both read without creating or changing anything.

// Five digits, and a company of "Empresas de Torvex.mdb".
bool EmpresaExiste(const QString &codigo);

// Four digits, and a year the company has been opened in: the main program
// makes the year's journal in the company folder when it opens the company
// for that year, before it can start anything with it.
bool EjercicioDeEmpresa(const QString &codigo, const QString &ejercicio);

} // namespace torvex::data
