#pragma once

#include "platform/dao/Database.h"

#include <QString>

namespace torvex::documents {

// Where a document kind is stored in the files of the fiscal year: its
// header and lines tables and their field prefixes. Returns and proformas
// share the invoices' tables.
struct TablasDocumento {
    const char *tipo;
    dao::DatabaseRef *base;
    const char *cabecera;      // header table
    const char *prefijo;       // header fields
    const char *lineas;        // lines table
    const char *prefijoLineas; // line fields
    // The purchase header field that names the next document the source was
    // carried into (as digits); nullptr for every other kind.
    const char *siguiente;

    // The open file; the engine's error 91 when it is not open.
    dao::Database &Base() const;
    QString Cabecera() const { return QLatin1String(cabecera); }
    QString Lineas() const { return QLatin1String(lineas); }
    // A field of the header or of the lines ("Numero" -> "ALBARANNumero").
    QString C(const char *sufijo) const { return QLatin1String(prefijo) + QLatin1String(sufijo); }
    QString L(const char *sufijo) const { return QLatin1String(prefijoLineas) + QLatin1String(sufijo); }
};

// Nothing for a kind that is not stored.
const TablasDocumento *TablasDe(const QString &tipo);

} // namespace torvex::documents
