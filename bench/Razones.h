#pragma once

// Benchmarks here measure the system's work against a plain baseline done in
// the same run; this keeps each benchmark's time per iteration and prints the
// ratios with their goals.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace torvex::bench {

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
        const double x = m->second / scale / b->second;
        std::printf("%-32s %.2fx baseline (goal <= %.1fx) %s\n", measured, x, goal, x <= goal ? "ok" : "MISSED");
    }

    std::map<std::string, double> seconds;
};

} // namespace torvex::bench
