// The main of a benchmark program that, after the usual report, prints each benchmark's ratio to its
// baseline: the median CPU time of its runs (or of its repetitions) over the baseline's. CPU time,
// because the machine the figures come from is shared: time spent waiting for a core is not the
// benchmark's.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchratio {

/// A benchmark and the baseline it is measured against, by their names as reported.
struct Pair {
    const char* benchmark;
    const char* baseline;
};

/// Hands every report to the reporter the format flag asks for and keeps the CPU times.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> display)
        : _display(std::move(display)) {}

    bool ReportContext(const Context& context) override { return _display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        _display->ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration)
                _times[name].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                _medians[name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override { _display->Finalize(); }

    /// The median CPU time of a benchmark; negative when it did not run.
    double median(const std::string& name) const {
        if (auto it = _medians.find(name); it != _medians.end()) return it->second;
        auto it = _times.find(name);
        if (it == _times.end() || it->second.empty()) return -1;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> _display;
    std::map<std::string, std::vector<double>> _times;
    std::map<std::string, double> _medians;
};

/// The reporter --benchmark_format names: JSON, or the console (in colour on a terminal).
inline std::unique_ptr<benchmark::BenchmarkReporter> displayReporter(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--benchmark_format=json") == 0)
            return std::make_unique<benchmark::JSONReporter>();
    }
    return std::make_unique<benchmark::ConsoleReporter>(isatty(STDOUT_FILENO)
                                                            ? benchmark::ConsoleReporter::OO_ColorTabular
                                                            : benchmark::ConsoleReporter::OO_Tabular);
}

inline int runAndPrintRatios(int argc, char** argv, const std::vector<Pair>& pairs) {
    RatioReporter reporter(displayReporter(argc, argv));  // before the flags are taken out of argv
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Pair& pair : pairs) {
        const double time = reporter.median(pair.benchmark), baseline = reporter.median(pair.baseline);
        if (time < 0 || baseline <= 0) continue;  // filtered out or failed
        std::printf("ratio %s / %s = %.2fx\n", pair.benchmark, pair.baseline, time / baseline);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchratio
