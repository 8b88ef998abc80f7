/*
 * Builds one record by appending each formatted field to linea_. A number that does not fit adds
 * nothing and goes to falla, so linea_ has its full width only while ok() is true, and the caller
 * has to ask before using it.
 */
#include "finance/fiscal/RegistroFijo.h"

#include "finance/fiscal/ImpresionPDF.h"

#include <optional>

namespace torvex::finance {

void RegistroFijo::fijo(const QString &t, int anchura)
{
    linea_ += FormateaTextoFijo(t, anchura);
}

void RegistroFijo::fijo(const QString &t, int anchura, const QString &que)
{
    // The cut text is still appended after the refusal, but ok_ already marks the record as
    // unusable.
    if (t.size() > anchura)
        falla(QStringLiteral("«%1» tiene %2 caracteres y el fichero de la Agencia Tributaria admite %3: acórtelo antes "
                             "de exportar.")
                  .arg(que)
                  .arg(t.size())
                  .arg(anchura));
    fijo(t, anchura);
}

void RegistroFijo::importe(double v, int enteros, const QString &que)
{
    if (const std::optional<QString> f = FormateaImporteFijo(v, enteros, 2))
        linea_ += *f;
    else
        falla(QStringLiteral("El importe de %1 no cabe en el fichero de la Agencia Tributaria (%2 cifras "
                             "enteras como máximo).")
                  .arg(que)
                  .arg(enteros));
}

void RegistroFijo::entero(double v, int anchura, const QString &que)
{
    enteroFijo(FormateaEnteroFijo(v, anchura), anchura, que);
}

void RegistroFijo::entero(const QString &t, int anchura, const QString &que)
{
    enteroFijo(FormateaEnteroFijo(t, anchura), anchura, que);
}

void RegistroFijo::enteroFijo(const std::optional<QString> &f, int anchura, const QString &que)
{
    if (f)
        linea_ += *f;
    else
        falla(QStringLiteral("%1 no cabe en el fichero de la Agencia Tributaria (%2 cifras como máximo).")
                  .arg(que)
                  .arg(anchura));
}

void RegistroFijo::falla(const QString &motivo)
{
    // Later refusals find ok_ false and leave the first reason in place. Without a place for the
    // reason the record is refused all the same.
    if (ok_ && error_)
        *error_ = motivo;
    ok_ = false;
}

} // namespace torvex::finance
