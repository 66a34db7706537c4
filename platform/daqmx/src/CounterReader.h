// Reads the samples of a counter input task: on demand the first measurement of each channel
// that begins once the read has (or its count or position now), with implicit timing one sample per
// measurement, with a sample clock one per tick; waiting up to the time-out for samples to come.
// One per read call, on the calling thread, under the driver's lock (released while it waits).
#pragma once

#include <chrono>
#include <functional>

#include "ApiCall.h"
#include "ClockRun.h"
#include "CounterMeasure.h"

namespace daqmxsim {

class CounterReader {
  public:
    // Puts sample `sample` of channel `channel`.
    using Put = std::function<void(size_t channel, uint64_t sample, const CounterSample& value)>;

    CounterReader(ApiCall& call, TaskHandle handle);

    // Reads `requested` samples per channel (DAQmx_Val_Auto: what the timing makes of it) into
    // arrays of `arraySize` samples; `read` counts what was put, also when the read fails.
    void read(int32 requested, double timeout, uInt32 arraySize, const Put& put, uint64_t& read);

  private:
    using Clock = std::chrono::steady_clock;

    Task& task();
    std::vector<CounterMeasure> measures();
    // On demand: true once every channel has the measurement that began after `begun`; else
    // `next` says when it comes.
    bool ready(const std::vector<CounterMeasure>& m, int64_t begun, std::optional<int64_t>& next);
    // Samples every channel has ready, and when the next one comes (if known).
    uint64_t available(const std::vector<CounterMeasure>& m, std::optional<int64_t>& next);
    // The sample clock of a timed task, from the moment the counters were armed.
    ClockRun clock();
    // When sample `sample` is complete: at the tick after it.
    int64_t tickTime(uint64_t sample);
    CounterSample latest(const CounterMeasure& m, int64_t time);
    CounterSample sampleOf(const CounterMeasure& m, uint64_t sample);
    uint64_t total();
    uint64_t wanted(int32 requested, uint64_t available);
    // False once the deadline has passed.
    bool wait(Clock::time_point deadline, std::optional<int64_t> next);

    ApiCall& call_;
    TaskHandle handle_;
};

}  // namespace daqmxsim
