#pragma once

namespace torvex::drummetrix {

// The incoming-call monitor: no window of its own, a tray icon where the
// desktop has a tray, until it is told to end. A second copy ends at once.
int ArrancaDrummetrix();

} // namespace torvex::drummetrix
