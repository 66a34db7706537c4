// Reads the samples of a clocked DI task: each channel's lines as they were at each tick of the
// task's sample clock, waiting up to the time-out for samples to come. One per read call, on
// the calling thread, under the driver's lock (released while it waits).
#pragma once

#include <chrono>
#include <vector>

#include "ApiCall.h"
#include "PortSampler.h"

namespace daqmxsim {

class DigitalReader {
  public:
    DigitalReader(ApiCall& call, TaskHandle handle) : call_(call), handle_(handle) {}

    // Reads `requested` samples per channel (DAQmx_Val_Auto: what the timing makes of it) into
    // `out` of `arraySize` words, by scan or by channel; `read` counts what was read, also when
    // the read fails.
    template <class T>
    void read(int32 requested, double timeout, bool byScan, T* out, uInt32 arraySize,
              uint64_t& read) {
        uint64_t want = prepare(requested, timeout, arraySize);
        const uint64_t take = std::min(want, available_);
        Task& t = task();
        const auto& channels = t.channels().digital();
        const size_t n = channels.size();
        const uint64_t first = t.digital.samplesRead();
        for (size_t c = 0; c < n; ++c) {
            PortSampler port(call_.driver(), *t.device(), channels[c].port, false);
            port.fill(t.digital, first, take, channels[c].mask, byScan ? out + c : out + c * take,
                      byScan ? n : 1);
        }
        t.digital.samplesRead() += take;
        read = take;
        if (take < want) fail(take, want);
    }

  private:
    using Clock = std::chrono::steady_clock;

    Task& task();
    // Waits for the samples the read wants; leaves what is there in available_.
    uint64_t prepare(int32 requested, double timeout, uInt32 arraySize);
    uint64_t available();
    uint64_t wanted(int32 requested);
    [[noreturn]] void fail(uint64_t read, uint64_t wanted);

    ApiCall& call_;
    TaskHandle handle_;
    uint64_t available_ = 0;
};

}  // namespace daqmxsim
