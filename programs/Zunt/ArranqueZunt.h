#pragma once

namespace torvex::zunt {

// The layout editor takes no arguments: it opens its window on an empty
// ticket layout and runs until that window is closed.
int ArrancaZunt();

} // namespace torvex::zunt
