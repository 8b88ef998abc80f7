#pragma once

namespace torvex::session {

// The main program's version: major.minor, and the build (its revision).
constexpr int VersionMayor = 3;
constexpr int VersionMenor = 32;
constexpr int VersionRevision = 3400;

} // namespace torvex::session
