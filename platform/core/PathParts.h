#pragma once

#include <QString>

#include <optional>

namespace torvex {

// True when text from outside (a user code, a company code, a template name)
// can stand as one part of a file name: not empty, no separator of either
// kind, no "..", no control characters.
bool EsParteDeRutaSegura(const QString &parte);

// A company code is exactly five digits.
bool EsCodigoEmpresaValido(const QString &codigo);

// Program folder + "Empresa" + code + "/", or nothing when the code is not
// five digits. The only way a company folder is ever built.
std::optional<QString> CarpetaDeEmpresa(const QString &codigo);

} // namespace torvex
