/*
 * Puts one input subsystem through a series of runs with random length and stop time, and keeps a
 * result for each. A session draws the channels, rate and buffer size once, then reuses the same
 * engine, device and subsystem, so state left by one run meets the next. Each run goes through
 * start, trigger, a wait that may end in a stop, and the closing of its books, and then enters the
 * tally. The ramp's counters and the engine's stop events span the session, so a run is judged by
 * differences from its beginning.
 */
#include "AcquisitionSoak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "CheckingEngine.h"
#include "DelayedStop.h"
#include "RunBooks.h"
#include "SoakChoices.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/mxDevice.h"

namespace soak {

namespace {

using daqtest::EngineEvent;

using benchramp::CheckingEngine;

struct Shape {
    int channels;
    double rate;     // per channel
    int bufferSize;  // scans
};

// At most 400 kS/s in all, and buffers that take 2 ms to 200 ms to fill.
Shape randomShape(std::mt19937& random) {
    Shape shape{};
    shape.channels = pick(random, {1, 2, 4, 8});
    shape.rate = pick(random, {5e4, 2e5, 4e5}) / shape.channels;
    const double fillSeconds = pick(random, {0.002, 0.01, 0.05, 0.2});
    // At 4e5 over 8 channels the rate is 5e4, and a 2 ms fill gives 100 scans; the slowest choice,
    // 6250 per channel, gives 12.
    shape.bufferSize = std::max(2, static_cast<int>(shape.rate * fillSeconds));
    return shape;
}

// A subsystem and its engine set up for one session; false when a fault refused the set-up.
bool setUp(CheckingEngine& engine, nidaqmxadaptor::NidaqmxAnalogInput& subsystem,
           const Shape& shape) {
    engine.setLong("BufferSize", shape.bufferSize);
    engine.keepReceivedData(false);
    // Only a refusal while adding channels becomes false; an exception from the calls after this
    // block leaves the session.
    try {
        for (int channel = 0; channel < shape.channels; ++channel) {
            engine.addChannel(subsystem, channel);
        }
    } catch (const daqkit::AdaptorException&) {
        return false;
    }
    engine.makeBuffers(32, shape.channels);
    engine.setSampleRate(shape.rate);
    return true;
}

}  // namespace

void AcquisitionSoak::session(int runs) {
    const Shape shape = randomShape(random);
    // Engine and device are declared before the subsystem that holds pointers to them, so they are
    // destroyed after it.
    CheckingEngine engine(shape.channels);
    nidaqmxadaptor::mxDevice device("Dev1", "PCIe-6351");
    device.convRateSettable = true;
    nidaqmxadaptor::NidaqmxAnalogInput subsystem(&engine, &device);
    if (!setUp(engine, subsystem, shape)) {
        return;
    }
    std::uint64_t stopsSeen = 0;
    for (int run = 0; run < runs; ++run) {
        const bool finite = std::bernoulli_distribution(0.4)(random);
        // Up to 0.3 s of scans, 15001 at 5e4 per channel, while the stop delay reaches 0.4 s: a
        // finite run may end by itself or be cut short. An infinite run draws the number too but
        // does not use it.
        const auto samplesPerTrigger = std::uniform_int_distribution<std::int64_t>(
            1, static_cast<std::int64_t>(shape.rate * 0.3) + 1)(random);
        engine.set("SamplesPerTrigger",
                   finite ? static_cast<double>(samplesPerTrigger) : daqtest::TestEngine::infinite);
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<int>(0, 400000)(random));

        RunOutcome outcome;
        const RunBooks books(engine);
        const std::uint64_t scansBefore = engine.ramp.scans();
        const std::uint64_t lostBefore = engine.ramp.lost();
        const std::uint64_t duplicatedBefore = engine.ramp.duplicated();
        const std::uint64_t tornBefore = engine.ramp.torn();
        engine.ramp.start();
        try {
            subsystem.start();
            outcome.started = true;
        } catch (const daqkit::AdaptorException& e) {
            // A refused start skips trigger and stop, yet the run is still tallied with this
            // error.
            ++outcome.errors;
            outcome.firstError = "start: " + e.getMessage();
        }
        if (outcome.started) {
            subsystem.trigger();
            if (std::bernoulli_distribution(0.1)(random)) {
                subsystem.trigger();
            }
            DelayedStop stopper(
                delay,
                [&](std::chrono::microseconds limit) {
                    // Stop events accumulate over the session, so this run's is the one after
                    // those already seen. The cast drops fractions: 1999 us waits 1 ms.
                    return engine.waitFor(
                        EngineEvent::Kind::stop, stopsSeen + 1,
                        std::chrono::duration_cast<std::chrono::milliseconds>(limit));
                },
                [&] { subsystem.stop(); });
            stopper.join();
            books.closeStop(stopper, stopsSeen, outcome, tally);
        }
        books.closeFaults(outcome);
        const std::uint64_t scans = engine.ramp.scans() - scansBefore;
        outcome.samples = scans * static_cast<std::uint64_t>(shape.channels);
        outcome.lost = engine.ramp.lost() - lostBefore;
        outcome.duplicated = engine.ramp.duplicated() - duplicatedBefore;
        outcome.torn = engine.ramp.torn() - tornBefore;
        if (outcome.started && outcome.stopArrived) {
            outcome.stopCountRight = engine.events(EngineEvent::Kind::stop).back().sample == scans;
            // A short count is held against a finite run only if nothing else explains it: 400
            // scans of 500 asked is incomplete, unless the user stopped it or an error came.
            outcome.incomplete = finite && !outcome.stoppedByUser && outcome.errors == 0 &&
                                 scans != static_cast<std::uint64_t>(samplesPerTrigger);
            outcome.counts = "asked " +
                             (finite ? std::to_string(samplesPerTrigger) : std::string("Inf")) +
                             " scans, got " + std::to_string(scans) + ", stop event " +
                             std::to_string(engine.events(EngineEvent::Kind::stop).back().sample) +
                             (outcome.stoppedByUser ? ", stopped" : ", ended by itself");
        }
        tally.add(outcome);
    }
}

}  // namespace soak
