#pragma once

// Where the program's code reads the wall clock. Business dates and stamps
// go through one clock (platform/core/Reloj), so that a test can fix the
// moment and a run across midnight or New Year stays sound; a read of the
// clock anywhere else is listed.
#include <filesystem>
#include <string>
#include <vector>

namespace torvex::reloj {

// "path:line: text" for each read of the clock in the .h and .cpp files below
// `raiz`, outside the one clock and tests, benchmarks, build trees and hidden
// folders; comments and string literals are passed over. The launch ticket's
// validity is real time between two processes (UTC), not the business date,
// and is left out by name.
std::vector<std::string> Lecturas(const std::filesystem::path &raiz);

} // namespace torvex::reloj
