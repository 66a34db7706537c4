/*
 * Serves one read of a counter input task in a loop: bring the driver's streams up to date, build
 * a measurement per channel from the waves on its terminals, then copy samples out or wait and
 * start again. Outputs may start or stop during a wait, so the measurements are built anew in each
 * pass; only the time the read began and the number of samples wanted are kept. The position in
 * the sample stream lives in the task's samplesRead() and moves on by what was put, even if the
 * read then throws. On-demand reads leave that position alone.
 */
#include "CounterReader.h"

#include <limits>

#include "CallDeadline.h"
#include "CounterRoutes.h"
#include "ReadArray.h"

namespace daqmxsim {

namespace {

// A total without limit. As the largest value it is also a neutral start for the minimum over
// channels in available().
constexpr uint64_t kNoEnd = std::numeric_limits<uint64_t>::max();

}  // namespace

CounterReader::CounterReader(ApiCall& call, TaskHandle handle) : call_(call), handle_(handle) {}

Task& CounterReader::task() {
    Task& t = call_.task(handle_);
    // Each pass of read() comes through here, so a task stopped while the read waited ends it with
    // this error.
    if (!t.running()) throw DaqError(DAQmxErrorSamplesNotYetAvailable);
    return t;
}

std::vector<CounterMeasure> CounterReader::measures() {
    Task& t = task();
    const Device& device = *t.device();
    std::vector<CounterMeasure> all;
    // Until the arm start trigger comes this lies just after now, so edges that have already
    // passed do not count.
    const int64_t from = t.counters.countingFrom(call_.driver().now());
    const CounterTriggers& triggers = t.counterTriggers;
    for (const auto& ch : t.counterChannels()) {
        CounterInputs inputs = counterInputs(call_.driver(), device, ch);
        // The pause line is looked up as a start trigger is, so it may also be a source given to
        // the line, timed from the arming.
        if (triggers.pauseType == DAQmx_Val_DigLvl) {
            inputs.pause =
                startTriggerWave(call_.driver(), device, triggers.pauseSource, t.counters.armed());
            inputs.pauseHigh = triggers.pauseWhen == DAQmx_Val_High;
        }
        all.emplace_back(ch, inputTimebase(ch), from, std::move(inputs));
    }
    return all;
}

bool CounterReader::ready(const std::vector<CounterMeasure>& ms, int64_t begun,
                          std::optional<int64_t>& next) {
    const int64_t now = call_.driver().now();
    bool all = true;
    for (const auto& m : ms) {
        if (m.continuous()) continue;
        auto when = m.completion(m.startedBefore(begun));
        if (when && *when <= now) continue;
        all = false;
        // All channels must be done, so the latest known completion is kept: 500 and 800 give 800.
        if (when && (!next || *when > *next)) next = when;
    }
    return all;
}

ClockRun CounterReader::clock() {
    const Task& t = task();
    return ClockRun::from(t.counters.armed(), t.timing.rate);
}

int64_t CounterReader::tickTime(uint64_t sample) {
    return clock().timeOf(sample + 1);
}

uint64_t CounterReader::total() {
    const Task& t = task();
    return t.timing.sampleMode == DAQmx_Val_FiniteSamps ? t.timing.samplesPerChannel : kNoEnd;
}

uint64_t CounterReader::available(const std::vector<CounterMeasure>& ms,
                                  std::optional<int64_t>& next) {
    Task& t = task();
    const int64_t now = call_.driver().now();
    uint64_t made = kNoEnd;
    if (t.timed()) {
        // Sample k is complete at tick k + 1. If 5 ticks have passed, samples 0 to 4 are there and
        // sample 5 comes at tick 6.
        made = clock().tickAt(now);
        next = tickTime(made);
    } else {
        // The slowest channel decides: with 5 and 3 measurements done, 3 samples are ready. The
        // next one needs measurement 3 (counted from 0) of both channels, hence the later
        // completion below.
        for (const auto& m : ms) made = std::min(made, m.completedBy(now));
        for (const auto& m : ms)
            if (auto when = m.completion(made); when && (!next || *when > *next)) next = when;
    }
    made = std::min(made, total());
    // The inner minimum keeps the unsigned difference from wrapping below zero.
    return made - std::min(made, t.counters.samplesRead());
}

CounterSample CounterReader::latest(const CounterMeasure& m, int64_t time) {
    if (m.continuous()) return m.at(time);
    uint64_t done = m.completedBy(time);
    // A tick that comes before the first completed measurement still yields a sample, a default
    // one.
    return done > 0 ? m.measurement(done - 1) : CounterSample{};
}

CounterSample CounterReader::sampleOf(const CounterMeasure& m, uint64_t sample) {
    if (task().timed()) return latest(m, tickTime(sample));
    return m.measurement(sample);
}

uint64_t CounterReader::wanted(int32 requested, uint64_t available) {
    Task& t = task();
    const uint64_t left = total() - std::min(total(), t.counters.samplesRead());
    // For an automatic count, a finite task of 10 samples with 4 read wants the other 6 and waits
    // for them; an endless one, or one with readAllAvailable, takes what is there.
    uint64_t want = requested != DAQmx_Val_Auto                ? static_cast<uint64_t>(requested)
                    : total() != kNoEnd && !t.readAllAvailable ? left
                                                               : available;
    return std::min(want, left);
}

bool CounterReader::wait(Clock::time_point deadline, std::optional<int64_t> next) {
    // Waking early is not a time-out: the caller looks again as long as the deadline lies ahead.
    return call_.waitUntil(wakeTime(call_.driver(), next, deadline)) || Clock::now() < deadline;
}

void CounterReader::read(int32 requested, double timeout, uInt32 arraySize, const Put& put,
                         uint64_t& read) {
    const auto deadline = deadlineAfter(timeout);
    // On demand, a measurement starts once the read has begun, as the counter is armed for it.
    const int64_t begun = call_.driver().now();
    std::optional<uint64_t> want;
    while (true) {
        call_.driver().syncStreams();
        auto ms = measures();
        std::optional<int64_t> next;
        if (task().timing.type == DAQmx_Val_OnDemand) {
            const uint64_t n = requested == DAQmx_Val_Auto ? 1 : static_cast<uint64_t>(requested);
            checkReadArray(n, ms.size(), arraySize);
            if (ready(ms, begun, next)) {
                const int64_t now = call_.driver().now();
                for (size_t c = 0; c < ms.size(); ++c) {
                    CounterSample value = ms[c].continuous()
                                              ? ms[c].at(now)
                                              : ms[c].measurement(ms[c].startedBefore(begun));
                    // One value per channel is repeated in all n places.
                    for (uint64_t i = 0; i < n; ++i) put(c, i, value);
                }
                read = n;
                return;
            }
            if (!wait(deadline, next))
                throw DaqError(DAQmxErrorOperationTimedOut)
                    .hint("No measurement completed within the time-out");
            continue;
        }
        const uint64_t avail = available(ms, next);
        // Settled in the first pass, so samples that arrive during a wait do not raise an
        // automatic count. The array is checked against it before anything is put.
        if (!want) {
            want = wanted(requested, avail);
            checkReadArray(*want, ms.size(), arraySize);
        }
        const uint64_t take = std::min(avail, *want);
        const bool finished = total() != kNoEnd && task().counters.samplesRead() + avail == total();
        if (take == *want || finished || !wait(deadline, next)) {
            // Samples are numbered from the start of the run, array places from 0: after 4 samples
            // read, place 0 gets sample 4.
            const uint64_t first = task().counters.samplesRead();
            for (uint64_t i = 0; i < take; ++i)
                for (size_t c = 0; c < ms.size(); ++c) put(c, i, sampleOf(ms[c], first + i));
            task().counters.samplesRead() += take;
            read = take;
            if (take == *want) return;
            throw DaqError(finished ? DAQmxErrorSamplesWillNeverBeAvailable
                                    : DAQmxErrorSamplesNotYetAvailable)
                .hint("Samples Read: " + std::to_string(take))
                .hint("Samples Requested: " + std::to_string(*want));
        }
    }
}

}  // namespace daqmxsim
