#pragma once
// A main for the benchmarks that prints, after Google Benchmark's own table, each case beside
// its floor and their ratio. A pair names the case's and the floor's benchmark; runs with the
// same arguments ("/150/1000") are matched, so one pair covers every size. With
// --benchmark_repetitions the table shows the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pc::bench {

struct Pair {
    std::string caseName, floorName;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const std::string name = withoutRunOptions(r.benchmark_name());
                auto it = std::find_if(times_.begin(), times_.end(), [&](auto& t) { return t.first == name; });
                if (it == times_.end()) it = times_.insert(times_.end(), {name, {}});
                it->second.push_back(r.GetAdjustedRealTime() * unitScale(r.time_unit));
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void print(const std::vector<Pair>& pairs) const {
        std::printf("\n%-48s %14s %14s %8s\n", "case", "case (us)", "floor (us)", "ratio");
        for (const Pair& p : pairs)
            for (const auto& [name, runs] : times_) {
                const double t = median(runs);
                if (name.rfind(p.caseName, 0) != 0) continue;
                const std::string args = name.substr(p.caseName.size());
                if (!args.empty() && args[0] != '/') continue;
                const auto floor = timeOf(p.floorName + args);
                if (!floor) continue;
                std::printf("%-48s %14.2f %14.2f %7.2fx\n", name.c_str(), t, *floor, *floor > 0 ? t / *floor : 0.0);
            }
    }

private:
    // "BM_X/scene:2/iterations:20" -> "BM_X/scene:2": how a case was run is not what it measures.
    static std::string withoutRunOptions(std::string name) {
        for (const char* option : {"/iterations:", "/min_time:", "/repeats:", "/real_time", "/manual_time"})
            if (auto at = name.find(option); at != std::string::npos) {
                const auto end = name.find('/', at + 1);
                name.erase(at, end == std::string::npos ? std::string::npos : end - at);
            }
        return name;
    }
    std::optional<double> timeOf(const std::string& name) const {
        for (const auto& [n, runs] : times_)
            if (n == name) return median(runs);
        return std::nullopt;
    }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    static double unitScale(benchmark::TimeUnit u) {   // to microseconds
        switch (u) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kSecond: return 1e6;
        }
        return 1;
    }
    std::vector<std::pair<std::string, std::vector<double>>> times_;   // each repetition, in the order they ran
};

inline int runWithRatios(int argc, char** argv, const std::vector<Pair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print(pairs);
    benchmark::Shutdown();
    return 0;
}

} // namespace pc::bench
