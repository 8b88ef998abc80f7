#pragma once

#include <QString>

namespace torvex::finance {

// The account of a bank entity as the files for the tax agency write it.
struct CuentaBancaria {
    QString entidad, sucursal, digitos, cuenta;
};

// The account of the bank entity of that code; an empty code, or one that
// is not found, gives no account at all.
CuentaBancaria LeeCuentaEntidad(const QString &codigo);

} // namespace torvex::finance
