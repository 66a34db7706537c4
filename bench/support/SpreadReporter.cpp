/*
 * Gathers the repetitions of a benchmark into one series each for time, item rate and counters,
 * then prints the spread of each series to standard output.
 */
#include "SpreadReporter.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Spread.h"

namespace benchsupport {

namespace {

const char* unitName(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return "ns";
        case benchmark::kMicrosecond:
            return "us";
        case benchmark::kMillisecond:
            return "ms";
        case benchmark::kSecond:
            return "s";
    }
    return "";
}

void printSpread(const char* name, const std::vector<double>& values, const char* unit) {
    std::printf("  %-18s %s %s\n", name, describe(spreadOf(values)).c_str(), unit);
}

}  // namespace

bool SpreadReporter::ReportContext(const Context& context) {
    // The context goes to the error stream, which keeps standard output to the results. Returning
    // true lets the benchmarks run.
    PrintBasicContext(&GetErrorStream(), context);
    return true;
}

void SpreadReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<double> times, items;
    std::map<std::string, std::vector<double>> counters;
    for (const Run& run : runs) {
        // Aggregates such as the mean are computed from the repetitions, and counting them as
        // measurements would distort the spread.
        if (run.run_type == Run::RT_Aggregate) continue;
        if (run.error_occurred) {
            std::printf("%s ERROR: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
            continue;
        }
        times.push_back(run.GetAdjustedRealTime());
        for (const auto& [name, counter] : run.counters) {
            // The library delivers the item rate as a counter of this name; it is kept apart to be
            // printed ahead of the other counters.
            if (name == "items_per_second") {
                items.push_back(counter.value);
            } else {
                counters[name].push_back(counter.value);
            }
        }
    }
    // When each repetition failed or was an aggregate there is nothing to summarise, and spreadOf
    // would throw on the empty series.
    if (times.empty()) return;
    const Run& first = runs.front();
    std::printf("%s, %zu runs, min / median / max%s%s\n", first.benchmark_name().c_str(),
                times.size(), first.report_label.empty() ? "" : ", ", first.report_label.c_str());
    printSpread("time/iteration", times, unitName(first.time_unit));
    if (!items.empty()) printSpread("items/s", items, "");
    for (const auto& [name, values] : counters) printSpread(name.c_str(), values, "");
    std::fflush(stdout);
}

}  // namespace benchsupport
