// `vxdaq hwinfo`: the registered adaptors, an adaptor's devices, or one device, as text or
// JSON. A device report that holds errors is printed and then fails the command.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vxdaq {

class HwinfoCommand {
  public:
    // exitCode is the command line's, set to the failure code when the report holds errors.
    explicit HwinfoCommand(int& exitCode) : exitCode_(exitCode) {}
    void add(CLI::App& app);

  private:
    void run() const;

    std::string adaptor_;
    std::string device_;
    bool json_ = false;
    int& exitCode_;
};

}  // namespace vxdaq
