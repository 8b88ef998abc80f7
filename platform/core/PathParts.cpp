/*
 * Checks text before it becomes part of a path; CarpetaDeEmpresa builds nothing until the code has
 * passed.
 */
#include "platform/core/PathParts.h"

#include "platform/core/ProgramFolder.h"

namespace torvex {

bool EsParteDeRutaSegura(const QString &parte)
{
    // Two dots are refused anywhere, so "a..b" fails too.
    if (parte.isEmpty() || parte == QLatin1String(".") || parte.contains(QLatin1String("..")))
        return false;
    for (QChar c : parte) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool EsCodigoEmpresaValido(const QString &codigo)
{
    if (codigo.size() != 5)
        return false;
    // Compared with ASCII digits, since QChar::isDigit would also accept those of other scripts.
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<QString> CarpetaDeEmpresa(const QString &codigo)
{
    if (!EsCodigoEmpresaValido(codigo))
        return std::nullopt;
    return CarpetaPrograma() + "/Empresa" + codigo + "/";
}

} // namespace torvex
