// Keeps every core of the machine busy while it lives: one child process per core spinning,
// as the `stress` tool does, so that a test sees the scheduling of a loaded machine. The
// children die with the object, or with the test process if it dies first.
//
// Thread-safety: made and destroyed on one thread.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace vxdaqtest {

class CoreLoad {
  public:
    CoreLoad();
    ~CoreLoad();
    CoreLoad(const CoreLoad&) = delete;
    CoreLoad& operator=(const CoreLoad&) = delete;

    std::size_t processes() const { return children_.size(); }

  private:
    void end();

    std::vector<pid_t> children_;
};

}  // namespace vxdaqtest
