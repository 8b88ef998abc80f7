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

// The company's, as the session has them once its options are read (a
// company with more decimals works to them); the defaults before. The window
// and the batch runs work their documents with them.
MascarasDocumento MascarasDeLaEmpresa();

} // namespace torvex::documents
