#pragma once

#include <QDate>
#include <QString>

namespace torvex::reports {

// What a listing's selection reads from the listings window.
struct EntradasFormula {
    QDate desde, hasta;
    QString texto1, texto2, texto3, texto4; // the two ranges' boxes
    QString serie = QStringLiteral("00");
    bool sinObsoletos = false; // "No mostrar artículos obsoletos"
    bool soloConStock = false; // "Sólo artículos con stock"
};

// The record selection of a listing key, or "" when the listing has none.
// Texts go in quoted (a quote doubled), number ranges as numbers, dates as
// Date(year, month, day).
QString FormulaListado(const QString &clave, const EntradasFormula &e);

// The sort field of a listing key by code or by name; "" when the listing
// keeps its template's order.
QString CampoOrdenListado(const QString &clave, bool alfabetico);

} // namespace torvex::reports
