// The events a task has registered (every N samples, done, signal) and what each has reported of
// the current run. Owned by its task and guarded by the driver's lock; the callbacks themselves
// run outside it (see EventNotifier).
#pragma once

#include <cstdint>
#include <optional>

#include "NIDAQmx.h"

namespace daqmxsim {

struct EveryNSamplesEvent {
    int32 type = DAQmx_Val_Acquired_Into_Buffer;
    uInt32 samples = 0;
    DAQmxEveryNSamplesEventCallbackPtr callback = nullptr;
    void* data = nullptr;
    uint64_t reported = 0;  // samples of this run already reported
};

struct DoneEvent {
    DAQmxDoneEventCallbackPtr callback = nullptr;
    void* data = nullptr;
    bool reported = false;
};

struct SignalEvent {
    int32 signal = DAQmx_Val_SampleCompleteEvent;
    DAQmxSignalEventCallbackPtr callback = nullptr;
    void* data = nullptr;
    uint64_t reported = 0;
};

struct TaskEvents {
    std::optional<EveryNSamplesEvent> everyN;
    std::optional<DoneEvent> done;
    std::optional<SignalEvent> signal;

    bool any() const { return everyN || done || signal; }
    // A new run reports from its start again.
    void restart() {
        if (everyN) everyN->reported = 0;
        if (done) done->reported = false;
        if (signal) signal->reported = 0;
    }
};

}  // namespace daqmxsim
