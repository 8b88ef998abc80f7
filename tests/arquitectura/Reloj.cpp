/*
 * Finds reads of the wall clock by handing one fixed pattern to the shared line scan, which strips
 * comments and literals first.
 */
#include "arquitectura/Reloj.h"

#include "arquitectura/Rastreo.h"

#include <regex>

namespace torvex::reloj {

namespace fs = std::filesystem;

namespace {

// The one clock, and the launch ticket's real-time validity.
bool permitido(const std::string &relativa)
{
    // Whole paths are compared, so a file of the same name in another folder is still scanned.
    return relativa == "platform/core/Reloj.cpp" || relativa == "platform/registry/BilleteLanzamiento.h";
}

} // namespace

std::vector<std::string> Lecturas(const fs::path &raiz)
{
    // A call of time() counts only with nullptr, NULL or 0 as its argument, and clock_gettime only
    // with CLOCK_REALTIME; a monotonic clock is not listed.
    static const std::regex lectura(R"(\bcurrent(DateTime(Utc)?|Date|Time|M?SecsSinceEpoch)\s*\(|\bsystem_clock\s*::\s*now\b|)"
                                    R"(\b(std\s*::\s*)?time\s*\(\s*(nullptr|NULL|0)\s*\)|\bgettimeofday\s*\(|)"
                                    R"(\bclock_gettime\s*\(\s*CLOCK_REALTIME)");
    return rastreo::Rastrea(raiz, lectura, permitido);
}

} // namespace torvex::reloj
