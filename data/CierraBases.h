#pragma once

namespace torvex::data {

// Closes every recordset and database open in the default workspace, last
// opened first, each database after its recordsets. Failures are passed
// over; the modules' handles keep the closed objects (3420 on use).
void CIERRABASES();

} // namespace torvex::data
