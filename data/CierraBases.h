#pragma once

#include <QString>

namespace torvex::data {

// Closes every recordset and database open in the default workspace, last
// opened first, each database after its recordsets. Failures are passed
// over; the modules' handles keep the closed objects (3420 on use).
void CIERRABASES();

// Closes, the same way, every database of the default workspace whose file
// lies directly in `carpeta`: what a company left open (a per-user scratch
// file, a listing's file) once the user works with another.
void CierraBasesDeCarpeta(const QString &carpeta);

} // namespace torvex::data
