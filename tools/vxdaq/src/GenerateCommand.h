// `vxdaq generate`: a waveform or a file's scans on analog output, optionally recorded on
// analog input of the same device while it plays; what was generated and recorded is
// reported on standard output and a failure while running on standard error.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "vxdaq/Generation.h"

namespace vxdaq {

class GenerateCommand {
  public:
    // exitCode is the command line's, set to the failure code when the run fails.
    explicit GenerateCommand(int& exitCode) : exitCode_(exitCode) {}
    void add(CLI::App& app);

  private:
    void addRecording(CLI::App& cmd);
    void run(const CLI::App& cmd);
    void takeRecording();
    void reportRecording(const AcquisitionResult& recorded);

    GenerateOptions options_;
    std::string channels_, range_, wave_, from_, record_, recordOut_, recordPlot_;
    int& exitCode_;
};

}  // namespace vxdaq
