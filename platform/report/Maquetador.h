#pragma once

#include "platform/report/DatosInforme.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/Plantilla.h"

#include <QString>

#include <optional>
#include <vector>

namespace torvex::report {

// Lays the records of a report out on pages: report and page headers and
// footers, groups with their headers and footers (a group may start on a new
// page and number its pages on its own), the detail (in columns on label
// sheets), totals, special fields and pictures. The records come selected and
// sorted. Nothing, with the reason, when a formula of the template is wrong or
// fails on the data.
// subdatos: the records of each of the template's subreports.
std::optional<DocumentoInforme> Maqueta(const Plantilla &p, const DatosInforme &datos,
                                        const std::vector<const DatosInforme *> &subdatos, const QString &titulo,
                                        QString *error);

} // namespace torvex::report
