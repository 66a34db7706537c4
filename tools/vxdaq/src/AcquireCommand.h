// `vxdaq acquire`: analog input of one device into an HDF5 or CSV file (and a plot), with the
// scans written reported on standard output and a failure while running on standard error.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "vxdaq/Acquisition.h"

namespace vxdaq {

class AcquireCommand {
  public:
    // exitCode is the command line's, set to the failure code when the run fails.
    explicit AcquireCommand(int& exitCode) : exitCode_(exitCode) {}
    void add(CLI::App& app);

  private:
    void addLength(CLI::App& cmd);
    void run(const CLI::App& cmd);
    void report(const AcquisitionResult& result);

    AcquireOptions options_;
    std::string channels_, range_, trigger_ = "immediate", plotSize_ = "1200x800";
    std::string out_, plot_;
    double samples_ = 0, duration_ = 0;
    int& exitCode_;
};

}  // namespace vxdaq
