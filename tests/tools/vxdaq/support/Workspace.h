// A test's own folder and registry, and vxdaq runs in it with the engine's test adaptor
// module ("enginetest", devices Dev1 and Dev2, whose channel c reads 10 x scan + c)
// registered.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "VxdaqRun.h"

namespace vxdaqtest {

class Workspace {
  public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file(const std::string& name) const { return dir_ / name; }
    std::string path(const std::string& name) const { return file(name).string(); }
    // The folder's entries, by name.
    std::vector<std::string> entries() const;

    // The variables every run gets (the registry), plus the given ones.
    Environment environment(const Environment& more = {}) const;
    RunResult run(const std::vector<std::string>& args, double timeLimitSeconds = 60,
                  const std::string& input = "") const;
    void registerTestAdaptor() const;

    Environment extra;  // added to every run

  private:
    std::filesystem::path dir_;
};

}  // namespace vxdaqtest
