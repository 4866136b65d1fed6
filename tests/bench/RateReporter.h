#pragma once
// The console reporter that also keeps the rate counter of every run, so that
// a benchmark program can print the ratio of two rates at its end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            for (const auto& [name, counter] : run.counters) {
                rates[run.benchmark_name()] = counter.value;
            }
        }
    }

    // The rate of the first run whose name begins with the prefix (a run's
    // name carries its options after the benchmark's own name); 0 without one.
    double rateOf(const std::string& prefix) const
    {
        for (const auto& [name, rate] : rates) {
            if (name.rfind(prefix, 0) == 0) {
                return rate;
            }
        }
        return 0.0;
    }

    std::map<std::string, double> rates;
};
