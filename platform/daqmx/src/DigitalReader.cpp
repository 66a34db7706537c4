#include "DigitalReader.h"

#include <limits>

#include "TaskRun.h"

namespace daqmxsim {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(1);

}  // namespace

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
    const auto deadline =
        timeout < 0 || timeout > 1e7
            ? Clock::time_point::max()
            : Clock::now() + std::chrono::nanoseconds(static_cast<int64_t>(timeout * 1e9));
    call_.driver().syncStreams();
    const uint64_t want = wanted(requested);
    const uint64_t needed = want * task().channels().digital().size();
    if (needed > arraySize)
        throw DaqError(DAQmxErrorReadBufferTooSmall)
            .hint("Required Size: " + std::to_string(needed))
            .hint("Array Size: " + std::to_string(arraySize));
    while (true) {
        available_ = available();
        if (available_ >= want) return want;
        auto until = std::min(deadline, Clock::now() + kPoll);
        if (call_.driver().clock().mode() == SimClock::Mode::Manual) until = deadline;
        if (!call_.waitUntil(until) && Clock::now() >= deadline) return want;
        call_.driver().syncStreams();
    }
}

void DigitalReader::fail(uint64_t read, uint64_t wanted) {
    throw DaqError(DAQmxErrorSamplesNotYetAvailable)
        .hint("Samples Read: " + std::to_string(read))
        .hint("Samples Requested: " + std::to_string(wanted));
}

}  // namespace daqmxsim
