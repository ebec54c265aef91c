#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// The console report, followed by each figure as a ratio to its baseline measured in
// the same run: the ratio, not the time, is what compares across machines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A benchmark is named by its function and its arguments: "BM_RefreshList/100000".
    struct Ratio {
        std::string subject;
        std::string baseline;
        // How many baseline operations one subject iteration stands for.
        double baselineOperations { 1.0 };
    };

    explicit RatioReporter(std::vector<Ratio> ratios)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
        , m_ratios(std::move(ratios))
    {
    }

    // Runs the benchmarks that the command line selects, reports them with ratios, and
    // ends the library's run.
    static void RunSpecified(std::vector<Ratio> ratios)
    {
        RatioReporter reporter(std::move(ratios));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[Name(run)] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : m_ratios) {
            auto subject = m_times.find(ratio.subject);
            auto baseline = m_times.find(ratio.baseline);
            if (subject == m_times.end() || baseline == m_times.end())
                continue;
            double figure = subject->second / (baseline->second * ratio.baselineOperations);
            std::fprintf(stdout, "ratio %-32s %.2f x %s\n", ratio.subject.c_str(), figure, ratio.baseline.c_str());
        }
        std::fflush(stdout);
    }

private:
    static std::string Name(const Run& run)
    {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_times;
};
