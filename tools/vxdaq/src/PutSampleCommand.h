// `vxdaq putsample`: one value per analog output channel, written at once.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vxdaq {

class PutSampleCommand {
  public:
    void add(CLI::App& app);

  private:
    std::string adaptor_, device_, channels_;
    std::vector<double> values_;
};

}  // namespace vxdaq
