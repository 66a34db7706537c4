/*
 * Drives the adaptor's output subsystem directly, with a test engine standing where the real one
 * would be, and compares what the subsystem says it played with what was queued and returned. One
 * engine, device and subsystem serve all runs of a session, so the event log and the
 * returned-point count grow across runs and each run works with differences. RunBooks takes its
 * starting counts before start, closes the stop after the stopper's join and closes the faults
 * last.
 */
#include "GenerationSoak.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DelayedStop.h"
#include "NIDAQmx.h"
#include "RunBooks.h"
#include "SoakChoices.h"
#include "TestOutputEngine.h"
#include "kit/AdaptorException.h"
#include "nidaqmx/NidaqmxAnalogOutput.h"
#include "nidaqmx/mxDevice.h"

namespace soak {

namespace {

using daqtest::EngineEvent;

// Sets the buffer size and rate, then adds the channels, then makes the buffers. False means a
// channel could not be added; the caller then ends the session without a run.
bool setUp(daqtest::TestOutputEngine& engine, nidaqmxadaptor::NidaqmxAnalogOutput& subsystem,
           const OutputShape& shape) {
    engine.setLong("BufferSize", shape.bufferSize);
    engine.set("SampleRate", shape.rate);
    engine.outputQueue().keepData(false);
    try {
        for (int channel = 0; channel < shape.channels; ++channel) {
            engine.addChannel(subsystem, channel);
        }
    } catch (const daqkit::AdaptorException&) {
        return false;
    }
    engine.makeBuffers(4);
    return true;
}

}  // namespace

void GenerationSoak::session(int runs) {
    const OutputShape shape = randomOutputShape(random);
    daqtest::TestOutputEngine engine;
    nidaqmxadaptor::mxDevice device("Dev1", "PCIe-6351");
    device.productCategory = DAQmx_Val_XSeriesDAQ;
    nidaqmxadaptor::NidaqmxAnalogOutput subsystem(&engine, &device, {2.86e6, 2.0e6});
    if (!setUp(engine, subsystem, shape)) {
        return;
    }
    // Stop events already booked in this session. The stopper's thread reads it while the run
    // lasts; closeStop changes it after the join, so the two do not overlap.
    std::uint64_t stopsSeen = 0;
    for (int run = 0; run < runs; ++run) {
        const auto scans = std::uniform_int_distribution<std::size_t>(
            1, static_cast<std::size_t>(shape.rate * 0.3) + 1)(random);
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<int>(0, 400000)(random));
        // Drops what a stopped run or a refused start left behind, so that this run is due exactly
        // its own scans.
        engine.outputQueue().clear();
        engine.putData(outputRamp(scans * static_cast<std::size_t>(shape.channels)));
        const std::int64_t returnedBefore = engine.outputQueue().returnedPoints();

        RunOutcome outcome;
        // Built before start, so that faults and error events raised by a refused start belong to
        // this run.
        const RunBooks books(engine);
        try {
            subsystem.start();
            outcome.started = true;
        } catch (const daqkit::AdaptorException& e) {
            ++outcome.errors;
            outcome.firstError = "start: " + e.getMessage();
        }
        if (outcome.started) {
            subsystem.trigger();
            std::uint64_t statusErrors = 0;
            std::string statusError;
            DelayedStop stopper(
                delay,
                [&](std::chrono::microseconds limit) {
                    // The engine asks for the status now and then while it waits.
                    const auto until = std::chrono::steady_clock::now() + limit;
                    // Each pass asks for the status, then waits up to 20 ms for this run's stop
                    // event. A delay of 50 ms thus takes about three passes and can overrun by
                    // most of the last wait; with a delay of 0 the loop may not run at all, and
                    // stop follows at once.
                    while (std::chrono::steady_clock::now() < until) {
                        std::uint64_t output = 0;
                        bool running = false;
                        try {
                            subsystem.getStatus(&output, &running);
                        } catch (const daqkit::AdaptorException& e) {
                            // The engine hears of it as the status call's failure.
                            ++statusErrors;
                            statusError = "status: " + e.getMessage();
                        }
                        if (engine.waitFor(EngineEvent::Kind::stop, stopsSeen + 1,
                                           std::chrono::milliseconds(20))) {
                            // Tells DelayedStop that the run ended by itself, so stop is not
                            // called.
                            return true;
                        }
                    }
                    return false;
                },
                [&] { subsystem.stop(); });
            // The stopper's thread writes statusErrors and statusError without a lock; the join
            // makes them ready to read here.
            stopper.join();
            outcome.errors += statusErrors;
            outcome.firstError = statusError;
            books.closeStop(stopper, stopsSeen, outcome, tally);
        }
        // Done for refused starts too, and after closeStop, so that faults during the stop are
        // included.
        books.closeFaults(outcome);
        if (outcome.started && outcome.stopArrived) {
            const std::uint64_t output = engine.events(EngineEvent::Kind::stop).back().sample;
            const auto returned =
                static_cast<std::uint64_t>(engine.outputQueue().returnedPoints() - returnedBefore);
            // The stop event counts scans per channel, the queue counts points: 1000 scans on 2
            // channels are 2000 points, and at least that many must have come back.
            outcome.samples = output * static_cast<std::uint64_t>(shape.channels);
            // What played never exceeds what the engine handed out and got back.
            outcome.stopCountRight = output <= scans && outcome.samples <= returned;
            outcome.incomplete = !outcome.stoppedByUser && outcome.errors == 0 && output != scans;
            outcome.counts = "queued " + std::to_string(scans) + " scans, output " +
                             std::to_string(output) + ", returned points " +
                             std::to_string(returned) +
                             (outcome.stoppedByUser ? ", stopped" : ", ended by itself");
        }
        tally.add(outcome);
    }
}

}  // namespace soak
