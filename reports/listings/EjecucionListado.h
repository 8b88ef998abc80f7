#pragma once

#include "platform/report/DocumentoInforme.h"
#include "reports/listings/DefinicionListado.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvex::reports {

// One run of a listing, without a window: its template opened, its first
// tables given the files the listing names (every other table, and every
// subreport table, read from the active company's and year's files), the
// selection and the sort set, and the pages composed.
struct PeticionListado {
    DefinicionListado definicion;
    QString formula;
    QString orden; // sort field; "" keeps the template's order
    QStringList ejercicios; // the years read; none: the active year
};

// Nothing, with the message the user is to read, when the template or a
// file cannot be read or a formula is wrong.
std::optional<report::DocumentoInforme> ComponeListado(const PeticionListado &p, QString *error);

} // namespace torvex::reports
