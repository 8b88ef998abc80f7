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
// of times or of memory, in this one form; one shown only to compare another
// with says so in place of a goal.
inline void ImprimeRazon(const char *medido, double x, double meta)
{
    std::printf("%-32s %.2fx baseline (goal <= %.1fx) %s\n", medido, x, meta, x <= meta ? "ok" : "MISSED");
}

inline void ImprimeComparacion(const char *medido, double x)
{
    std::printf("%-32s %.2fx baseline (for comparison, no goal)\n", medido, x);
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
        if (const double x = ratio(measured, baseline, scale); x >= 0)
            ImprimeRazon(measured, x, goal);
    }

    // A ratio with no goal of its own, printed beside one that has one.
    void Comparison(const char *measured, const char *baseline) const
    {
        if (const double x = ratio(measured, baseline, 1.0); x >= 0)
            ImprimeComparacion(measured, x);
    }

    std::map<std::string, double> seconds;

private:
    // -1 when either was not run.
    double ratio(const char *measured, const char *baseline, double scale) const
    {
        const auto m = seconds.find(measured), b = seconds.find(baseline);
        if (m == seconds.end() || b == seconds.end())
            return -1;
        return m->second / scale / b->second;
    }
};

} // namespace torvex::bench
