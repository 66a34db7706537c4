#pragma once

#include <benchmark/benchmark.h>

namespace benchsupport {

// Prints each Google Benchmark's repetitions as min / median / max: the time of one iteration,
// the items per second and every counter. Errors are printed as they come. Called by the
// benchmark library's thread.
class SpreadReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
};

}  // namespace benchsupport
