#include "DigitalReader.h"

#include <limits>

#include "CallDeadline.h"
#include "ReadArray.h"
#include "TaskRun.h"

namespace daqmxsim {

Task& DigitalReader::task() {
    Task& t = call_.task(handle_);
    if (!t.running() || !t.digital.active()) throw DaqError(DAQmxErrorSamplesNotYetAvailable);
    return t;
}

uint64_t DigitalReader::available() {
    Task& t = task();
    const auto& cfg = t.digital.config();
    const uint64_t read = t.digital.samplesRead();
    if (!t.digital.follow(*t.device())) return 0;
    uint64_t made;
    if (call_.driver().unpaced())
        made = cfg.finite ? cfg.total : read + defaultInputBuffer(cfg.rate, cfg.total);
    else
        made = t.digital.completed(call_.driver().now());
    return made > read ? made - read : 0;
}

uint64_t DigitalReader::wanted(int32 requested) {
    Task& t = task();
    const auto& cfg = t.digital.config();
    const uint64_t left =
        cfg.finite ? cfg.total - t.digital.samplesRead() : std::numeric_limits<uint64_t>::max();
    if (requested != DAQmx_Val_Auto) return std::min<uint64_t>(left, requested);
    return cfg.finite && !t.readAllAvailable ? left : std::min(left, available());
}

uint64_t DigitalReader::prepare(int32 requested, double timeout, uInt32 arraySize) {
    const auto deadline = deadlineAfter(timeout);
    call_.driver().syncStreams();
    const uint64_t want = wanted(requested);
    checkReadArray(want, task().channels().digital().size(), arraySize);
    while (true) {
        available_ = available();
        if (available_ >= want) return want;
        // Wake when the clock has made the samples, as the analog reader does.
        const auto& run = task().digital;
        const auto due = run.timeWhenCompleted(run.samplesRead() + want);
        if (!call_.waitUntil(wakeTime(call_.driver(), due, deadline)) && Clock::now() >= deadline)
            return want;
        call_.driver().syncStreams();
    }
}

void DigitalReader::fail(uint64_t read, uint64_t wanted) {
    throw DaqError(DAQmxErrorSamplesNotYetAvailable)
        .hint("Samples Read: " + std::to_string(read))
        .hint("Samples Requested: " + std::to_string(wanted));
}

}  // namespace daqmxsim
