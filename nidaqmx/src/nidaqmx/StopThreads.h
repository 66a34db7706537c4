#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "win32/Thread.h"

namespace nidaqmxadaptor {

// The short threads on which a subsystem stops a run that ended by itself (the worker cannot
// stop its own run: the stop waits for the worker). Kept so that the subsystem can wait for
// them before it goes. Any thread may start one; one mutex guards the list.
class StopThreads {
  public:
    StopThreads() = default;
    StopThreads(const StopThreads&) = delete;
    StopThreads& operator=(const StopThreads&) = delete;
    // Waits for the threads still running.
    ~StopThreads() { waitForAll(); }

    // Runs `stop` on a thread of its own; `stop` must not throw.
    void start(std::function<void()> stop);
    void waitForAll();

  private:
    std::vector<win32::Thread> threads;
    std::mutex lock;
};

}  // namespace nidaqmxadaptor
