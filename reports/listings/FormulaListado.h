#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace torvex::reports {

// What a listing's selection reads from the listings window.
struct EntradasFormula {
    QDate desde, hasta;
    QString texto1, texto2, texto3, texto4; // the two ranges' boxes
    bool sinObsoletos = false; // "No mostrar artículos obsoletos"
    bool soloConStock = false; // "Sólo artículos con stock"
    // The document numbers of the second range still as the window proposed
    // them (from 1 to the year's last): every document of the dates, those
    // of the other years the dates span too, whatever their numbers.
    bool numerosPropuestos = false;
};

// The record selection of a listing key, or "" when the listing has none.
// Texts go in quoted (a quote doubled), number ranges as numbers, dates as
// Date(year, month, day).
QString FormulaListado(const QString &clave, const EntradasFormula &e);

// The fiscal years a listing with a date range reads: every year from the
// first date's to the last's; none (the active year alone) for a listing
// without dates or one that reads the active year alone.
QStringList EjerciciosListado(const QString &clave, const EntradasFormula &e);
// What the window says of them: "Lee el ejercicio 2026", "Lee los ejercicios
// 2026 y 2027", "Lee los ejercicios 2025 a 2027", or for a listing that reads
// the active year alone, "Lee solo el ejercicio activo, 2026"; "" for a
// listing without dates.
QString TextoEjerciciosListado(const QString &clave, const EntradasFormula &e, const QString &activo);

// The sort field of a listing key by code or by name; "" when the listing
// keeps its template's order.
QString CampoOrdenListado(const QString &clave, bool alfabetico);

} // namespace torvex::reports
