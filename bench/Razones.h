#pragma once

// Benchmarks here measure the system's work against a plain baseline done in
// the same run; this keeps each benchmark's time per iteration and prints the
// ratios with their goals.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace torvex::bench {

// "name  1.23x baseline (goal <= 2.0x) ok": every ratio a benchmark prints,
// of times or of memory, in this one form.
inline void ImprimeRazon(const char *medido, double x, double meta)
{
    std::printf("%-32s %.2fx baseline (goal <= %.1fx) %s\n", medido, x, meta, x <= meta ? "ok" : "MISSED");
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    // "name  1.23x baseline (goal <= 2.0x) ok"; with `scale`, the measured
    // run does that many times the baseline's work and is compared per unit.
    void Ratio(const char *measured, const char *baseline, double goal, double scale = 1.0) const
    {
        const auto m = seconds.find(measured), b = seconds.find(baseline);
        if (m == seconds.end() || b == seconds.end())
            return;
        ImprimeRazon(measured, m->second / scale / b->second, goal);
    }

    std::map<std::string, double> seconds;
};

} // namespace torvex::bench
