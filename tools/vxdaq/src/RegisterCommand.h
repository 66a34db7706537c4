// `vxdaq register` and `vxdaq unregister`: the built adaptor modules (or those named) entered
// in or removed from the user's registry.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vxdaq {

class RegisterCommand {
  public:
    void add(CLI::App& app);

  private:
    std::vector<std::string> chosen() const;
    void registerAll() const;
    void unregisterAll() const;

    std::vector<std::string> modules_;
};

}  // namespace vxdaq
