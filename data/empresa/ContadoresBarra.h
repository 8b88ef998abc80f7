#pragma once

namespace torvex::data {

// Rebuilds the list of the series tool "CANAL" of the main toolbar from the
// series of the counters, in key order, and selects the first one. Without
// readable counters the list is "00" alone. Nothing is ever reported.
void RellenaComboCanales();

} // namespace torvex::data
