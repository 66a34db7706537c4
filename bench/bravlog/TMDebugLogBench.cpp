// Formatted lines per second into the log file, with the final flush inside the measurement so
// only lines that reached the file count, and the cost of a call when the log writes nothing.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bravlog/TMDebugLog.h"

namespace {

namespace fs = std::filesystem;

constexpr int linesPerRun = 200000;

// A log folder for the benchmark's lifetime.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "bravlog-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        }
        path = pattern;
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

// The adaptor's lines: most are short, with integers only; the read line of the acquisition
// loop is the longest, with two floating values.
enum Line { shortLine, readLine };

void writeLines(bravlog::TMDebugLog& log, Line line, int count) {
    for (int i = 0; i < count; ++i) {
        if (line == shortLine) {
            log.writeString("DAQmxStartTask(taskHandle=%d); retVal=%d", i, 0);
        } else {
            log.writeString(
                "DAQmxReadAnalogF64(taskHandle=%d, numSampsPerChan=%d, timeout=%f, fillMode=%d, "
                "readArray=%f, arraySizeInSamps=%d, sampsPerChanRead=%d); retVal=%d",
                17, 1000, 10.0, 1, 0.123456 * i, 4000, 1000, 0);
        }
    }
}

void BM_LinesIntoFile(benchmark::State& state) {
    ScratchFolder folder;
    setenv(bravlog::TMDebugLog::directoryVariable, folder.path.c_str(), 1);
    std::uint64_t dropped = 0;
    for (auto _ : state) {
        bravlog::TMDebugLog log("dat", false, false, bravlog::LoggingMode::file);
        writeLines(log, static_cast<Line>(state.range(0)), linesPerRun);
        dropped += log.droppedLines();
    }
    unsetenv(bravlog::TMDebugLog::directoryVariable);
    state.SetItemsProcessed(state.iterations() * linesPerRun);
    state.counters["dropped"] = static_cast<double>(dropped);
}
BENCHMARK(BM_LinesIntoFile)
    ->ArgName("readLine")
    ->Arg(shortLine)
    ->Arg(readLine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LinesIntoFileFromFourThreads(benchmark::State& state) {
    static ScratchFolder* folder = nullptr;
    static bravlog::TMDebugLog* log = nullptr;
    if (state.thread_index() == 0) {
        folder = new ScratchFolder;
        setenv(bravlog::TMDebugLog::directoryVariable, folder->path.c_str(), 1);
        log = new bravlog::TMDebugLog("dat", false, false, bravlog::LoggingMode::file);
    }
    for (auto _ : state) {
        writeLines(*log, shortLine, 1000);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    if (state.thread_index() == 0) {
        state.counters["dropped"] = static_cast<double>(log->droppedLines());
        delete log;
        delete folder;
        unsetenv(bravlog::TMDebugLog::directoryVariable);
    }
}
BENCHMARK(BM_LinesIntoFileFromFourThreads)->Threads(4)->UseRealTime();

void BM_CallWithLoggingOff(benchmark::State& state) {
    unsetenv(bravlog::TMDebugLog::directoryVariable);
    bravlog::TMDebugLog log("dat", true, false, bravlog::LoggingMode::file);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(log.writeString(
            "DAQmxReadAnalogF64(taskHandle=%d, timeout=%f); retVal=%d", i++, 10.0, 0));
    }
}
BENCHMARK(BM_CallWithLoggingOff);

}  // namespace
