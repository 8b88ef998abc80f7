#pragma once

#include <QString>

namespace torvex::documents {

// The session's display masks of quantities, prices and amounts, as the
// company's decimals make them; two decimals until a company says otherwise.
struct MascarasDocumento {
    QString MascaraCantidades = QStringLiteral("##,##.00");
    QString MascaraPrecios = QStringLiteral("##,##.00");
    QString MascaraImportes = QStringLiteral("##,##.00");
};

} // namespace torvex::documents
