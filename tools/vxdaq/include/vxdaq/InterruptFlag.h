// Ctrl-C as a request to finish: while an InterruptFlag lives, SIGINT and SIGTERM set it
// instead of ending the process, so a run can stop its device and close its file.
//
// Thread-safety: one InterruptFlag at a time per process; raised() may be read from any thread.
#pragma once

#include <signal.h>

namespace vxdaq {

class InterruptFlag {
  public:
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;

  private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

}  // namespace vxdaq
