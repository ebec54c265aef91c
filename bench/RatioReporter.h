#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// The console report, followed by each figure as a ratio to its baseline measured in
// the same run: the ratio, not the time, is what compares across machines. With
// --benchmark_repetitions, a ratio is the median of the subject's repetitions over the
// median of the baseline's, followed by the spread: the lowest and highest of each
// repetition of the subject over the baseline's median. A second line gives the same for
// the CPU time that the work took on every thread and process it ran on, where both
// benchmarks report it as the counter cpu_ms (milliseconds an iteration).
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

    // The machine's load as /proc/loadavg gives it: the averages over 1, 5 and 15 minutes.
    static std::string LoadAverage()
    {
        std::ifstream file("/proc/loadavg");
        std::string one, five, fifteen;
        file >> one >> five >> fifteen;
        return one + " " + five + " " + fifteen;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Times& times = m_times[Name(run)];
            times.wall.push_back(run.GetAdjustedRealTime());
            auto cpu = run.counters.find("cpu_ms");
            if (cpu != run.counters.end())
                times.cpu.push_back(cpu->second.value);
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
            Print("ratio", ratio, subject->second.wall, baseline->second.wall);
            if (subject->second.cpu.size() == subject->second.wall.size()
                && baseline->second.cpu.size() == baseline->second.wall.size())
                Print("cpu ratio", ratio, subject->second.cpu, baseline->second.cpu);
        }
        std::fprintf(stdout, "load at the end (1, 5, 15 minutes): %s\n", LoadAverage().c_str());
        std::fflush(stdout);
    }

private:
    struct Times {
        std::vector<double> wall;
        std::vector<double> cpu;
    };

    static std::string Name(const Run& run)
    {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    static void Print(const char* what, const Ratio& ratio, const std::vector<double>& subject, const std::vector<double>& baseline)
    {
        const double base = Median(baseline) * ratio.baselineOperations;
        const double figure = Median(subject) / base;
        if (subject.size() < 2) {
            std::fprintf(stdout, "%s %-32s %.2f x %s\n", what, ratio.subject.c_str(), figure, ratio.baseline.c_str());
            return;
        }
        const auto [lowest, highest] = std::minmax_element(subject.begin(), subject.end());
        std::fprintf(stdout, "%s %-32s %.2f x %s (median of %zu; %.2f to %.2f)\n", what, ratio.subject.c_str(), figure,
            ratio.baseline.c_str(), subject.size(), *lowest / base, *highest / base);
    }

    std::vector<Ratio> m_ratios;
    std::map<std::string, Times> m_times;
};
