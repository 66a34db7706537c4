// `vxdaq dio`: reads and writes of digital lines, in the order given, on one digital I/O
// object; every step is checked before the device is opened.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vxdaq {

class DioCommand {
  public:
    void add(CLI::App& app);

  private:
    void run() const;

    std::string adaptor_, device_;
    std::vector<std::string> words_;
};

}  // namespace vxdaq
