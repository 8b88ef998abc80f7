#pragma once

#include "platform/report/DatosInforme.h"
#include "platform/report/DocumentoInforme.h"
#include "platform/report/Plantilla.h"

#include <QString>

#include <optional>

namespace torvex::report {

// Lays the records of a report out on pages: report and page headers and
// footers, groups with their headers and footers (a group may start on a new
// page and number its pages on its own), the detail (in columns on label
// sheets), totals, special fields and pictures. The records come selected and
// sorted. Nothing, with the reason, when a formula of the template is wrong or
// fails on the data.
std::optional<DocumentoInforme> Maqueta(const Plantilla &p, const DatosInforme &datos, const QString &titulo,
                                        QString *error);

} // namespace torvex::report
