// The AI read that the double, binary and raw reads share. It renders the samples it takes
// (volts, a sensor channel's quantity) into room its target gives, logs them as volts when the
// task logs, and has the target turn them into what the caller asked for. Used inside a driver
// call, under the driver's lock (which waits release); a read that logs nothing of a
// self-contained stream renders and converts without it, on what it took out of the driver.
#pragma once

#include "AiConversion.h"
#include "ApiCall.h"

namespace daqmxsim {

// Where a read puts its samples, grouped by scan or by channel. Its calls touch only the
// caller's arrays, the target's own room and the conversion, so they may run without the lock.
class AiTarget {
  public:
    AiTarget(uInt32 arraySize, bool byScan) : arraySize_(arraySize), byScan_(byScan) {}
    virtual ~AiTarget() = default;
    AiTarget(const AiTarget&) = delete;
    AiTarget& operator=(const AiTarget&) = delete;

    // The caller's array, in samples: a read of more fails with DAQmxErrorReadBufferTooSmall.
    uInt32 arraySize() const { return arraySize_; }
    bool byScan() const { return byScan_; }
    // Room for `samples` samples, once the read knows how many it takes.
    virtual double* place(size_t samples) = 0;
    // `count` samples per channel in that room, as rendered or, for a logged read, as volts.
    virtual void fromRendered(const AiConversion& conversion, double* samples, uint64_t count) = 0;
    virtual void fromVolts(const AiConversion& conversion, double* samples, uint64_t count) = 0;

  private:
    uInt32 arraySize_;
    bool byScan_;
};

// `read` counts what was read, also when the read fails part way.
int32 readAi(ApiCall& call, TaskHandle handle, int32 count, double timeout, AiTarget& target,
             int32* read);

}  // namespace daqmxsim
