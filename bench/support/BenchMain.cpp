// The main of every Google Benchmark program: each benchmark runs several times and prints
// min / median / max; --benchmark_repetitions on the command line overrides the count.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "SpreadReporter.h"

namespace {

constexpr const char* defaultRepetitions = "--benchmark_repetitions=7";

bool repetitionsGiven(int argc, char** argv) {
    const char* flag = "--benchmark_repetitions";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = defaultRepetitions;
    if (!repetitionsGiven(argc, argv)) args.push_back(repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchsupport::SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
