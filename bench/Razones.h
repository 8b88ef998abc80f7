#pragma once

// Benchmarks here measure the system's work against a plain baseline done in
// the same run; this keeps each benchmark's time per iteration and prints the
// ratios with their goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
                veces[nombre(r)].push_back(r.real_accumulated_time / double(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    // "name  1.23x baseline (goal <= 2.0x) ok"; with `scale`, the measured
    // run does that many times the baseline's work and is compared per unit.
    // A benchmark run several times counts with its median time.
    void Ratio(const char *measured, const char *baseline, double goal, double scale = 1.0) const
    {
        const std::optional<double> m = mediana(measured), b = mediana(baseline);
        if (!m || !b)
            return;
        ImprimeRazon(measured, *m / scale / *b, goal);
    }

private:
    // The name without its repetitions' suffix: each repetition is one time.
    static std::string nombre(const Run &r)
    {
        std::string n = r.benchmark_name();
        const std::string::size_type i = n.find("/repeats:");
        return i == std::string::npos ? n : n.substr(0, i);
    }

    std::optional<double> mediana(const char *nombre) const
    {
        const auto it = veces.find(nombre);
        if (it == veces.end() || it->second.empty())
            return std::nullopt;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> veces;
};

} // namespace torvex::bench
