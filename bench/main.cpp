#include "measures.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>
#include <vector>

namespace {

/// A counter with a dotted name is a figure of its own, whose unit ends its name; any other is the benchmark's figure,
/// and its name is the unit.
void PrintCounter(const std::string& benchmark, const std::string& counter, double value)
{
    if (counter.find('.') == counter.npos)
        fmt::print("{} {:.6g} {}\n", benchmark, value, counter);
    else
        fmt::print("{} {:.6g} {}\n", counter, value, counter.substr(counter.rfind('_') + 1));
}

/// Prints "name value unit" lines: the benchmark's time, or its counters if it has some.
class LineReporter final : public benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred)
                fmt::print(stderr, "{}: {}\n", name, run.error_message);
            else if (run.counters.empty())
                fmt::print(
                    "{} {:.6g} {}\n", name, run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit));
            else
                for (const auto& [counter, value] : run.counters)
                    PrintCounter(name, counter, value);
            std::fflush(stdout);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    std::string filter;
    for (const std::string& name : std::vector<std::string>(argv + 1, argv + argc)) {
        if (name == "--trace") {
            printTrace = true;
            continue;
        }
        if (name.starts_with('-')) {
            fmt::print(
                "usage: gorvash-bench [--trace] [NAME...]\nRuns the benchmarks whose names start with a NAME, or "
                "all.\n--trace prints where the start's time goes.\n");
            return name == "--help" ? 0 : 2;
        }
        filter += (filter.empty() ? "^" : "|^") + name;
    }
    LineReporter reporter;
    return benchmark::RunSpecifiedBenchmarks(&reporter, filter.empty() ? "." : filter) > 0 ? 0 : 2;
}
