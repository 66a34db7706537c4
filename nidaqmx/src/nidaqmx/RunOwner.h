#pragma once

#include <atomic>
#include <cstdint>

#include "nidaqmx/mxDevice.h"

namespace nidaqmxadaptor {

// What a background run (an acquisition or a generation) needs of the subsystem that owns it:
// the device, the discard of the device's cached task, and the stop of a run that ended by
// itself. Called on the engine's thread during preparation; startStopThread on the worker.
class RunOwner {
  public:
    virtual const mxDevice& runDevice() const = 0;
    // Clears the device's cached task, so that it does not keep the device reserved.
    virtual void discardCachedTask() = 0;
    // A short thread stops the run numbered `run`, and no later one, so that the engine hears of
    // an end it did not ask for.
    virtual void startStopThread(std::uint64_t run) = 0;

  protected:
    RunOwner() = default;
    RunOwner(const RunOwner&) = default;
    RunOwner& operator=(const RunOwner&) = default;
    ~RunOwner() = default;
};

// A new number for each run of the process, acquisitions and generations alike; any thread.
inline std::uint64_t nextRunNumber() {
    static std::atomic<std::uint64_t> runs{0};
    return ++runs;
}

}  // namespace nidaqmxadaptor
