/*
 * Plays random blocks of output data through the engine's user API and checks each run against the
 * engine's event log and its SamplesOutput count. A session sets up one output object and reuses
 * it for its runs. Each run queues a ramp, starts, and leaves a DelayedStop thread to wait for the
 * end or call stop; the results then go into a RunOutcome for the tally. The stopper has to be
 * joined before its results are read, and the log is read after the engine's wait has returned.
 */
#include "EngineGenerationSoak.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DelayedStop.h"
#include "OrvandelTestSupport.h"
#include "SoakChoices.h"
#include "engine/AnalogOutput.h"
#include "engine/EngineError.h"

namespace soak {

namespace {

using daqengine::EventKind;

// An offset beyond the end is clamped to the size, so it counts nothing instead of forming an
// iterator past the vector.
std::size_t countOf(const std::vector<daqengine::EngineEvent>& events, EventKind kind,
                    std::size_t from) {
    return static_cast<std::size_t>(std::count_if(
        events.begin() + static_cast<std::ptrdiff_t>(std::min(from, events.size())), events.end(),
        [&](const daqengine::EngineEvent& event) { return event.kind == kind; }));
}

std::string firstErrorOf(const std::vector<daqengine::EngineEvent>& events, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].kind == EventKind::Error) {
            return events[i].message;
        }
    }
    return {};
}

// The events of the run that just ended. The engine may end a run (wait returns) a moment
// before its Stop event is in the log, so this waits a little for it.
std::vector<daqengine::EngineEvent> eventsOfEndedRun(const daqengine::AnalogOutput& ao) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::vector<daqengine::EngineEvent> events = ao.events();
    // Once the second is up, the last copy of the log is returned even without a Stop event;
    // session then finds zero stops and books the stop as missing.
    while (countOf(events, EventKind::Stop, 0) == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        events = ao.events();
    }
    return events;
}

}  // namespace

void EngineGenerationSoak::session(int runs) {
    // The static's initialiser runs once per process, in the first session; later sessions skip
    // the registration.
    static const bool registered = [] {
        orvandeltest::registerOrvandel();
        return true;
    }();
    (void)registered;
    const OutputShape shape = randomOutputShape(random);
    const int channels = shape.channels;
    const double rate = shape.rate;
    std::unique_ptr<daqengine::AnalogOutput> ao;
    try {
        ao = std::make_unique<daqengine::AnalogOutput>("nidaqmx", "Dev1");
        ao->addChannels(channels == 1 ? std::vector<long>{0} : std::vector<long>{0, 1});
        ao->set("SampleRate", rate);
        ao->set("BufferingConfig", std::vector<double>{static_cast<double>(shape.bufferSize), 8.0});
    } catch (const daqengine::EngineError&) {
        // A fault while opening or setting up; the next session tries again.
        return;
    }
    // A refused start keeps the data it was given for the next start.
    std::size_t scansLeft = 0;
    for (int run = 0; run < runs; ++run) {
        // With one channel at 10 kHz the block is 1 to 3001 scans, about 0.3 s at most, while the
        // delay goes up to 0.4 s, so a run can be cut short or play to its end.
        const auto newScans = std::uniform_int_distribution<std::size_t>(
            1, static_cast<std::size_t>(rate * 0.3) + 1)(random);
        const std::chrono::microseconds delay(
            std::uniform_int_distribution<int>(0, 400000)(random));
        RunOutcome outcome;
        // What this run is due to play, counting blocks left by refused starts: 500 scans left
        // over and 700 new ones make 1200.
        const std::size_t scans = scansLeft + newScans;
        const FaultCounts faultsBefore = FaultCounts::now();
        try {
            ao->putData(outputRamp(newScans * static_cast<std::size_t>(channels)));
            // Raised after putData, so a call that throws adds nothing to the carry-over.
            scansLeft += newScans;
            ao->start();
            outcome.started = true;
            scansLeft = 0;
        } catch (const daqengine::EngineError& e) {
            ++outcome.errors;
            outcome.firstError = std::string("start: ") + e.what();
        }
        if (outcome.started) {
            std::string stopError;
            DelayedStop stopper(
                delay,
                [&](std::chrono::microseconds limit) {
                    return ao->wait(std::chrono::duration<double>(limit).count());
                },
                [&] {
                    // An exception leaving the stopper's thread would end the process through
                    // std::terminate, so its text is kept in stopError and read after the join.
                    try {
                        ao->stop();
                    } catch (const daqengine::EngineError& e) {
                        stopError = std::string("stop: ") + e.what();
                    }
                });
            stopper.join();
            outcome.stoppedByUser = stopper.stoppedIt();
            outcome.stopSeconds = stopper.stopSeconds();
            // Gives the run up to 30 s to be over, whichever way it ended; false books a missing
            // stop and skips the sample counts below.
            outcome.stopArrived = ao->wait(30.0);
            if (!stopError.empty()) {
                ++outcome.errors;
                outcome.firstError = stopError;
            }
        }
        // Taken before the log and SamplesOutput are read, so faults during those reads are not
        // charged to this run.
        outcome.faults = FaultCounts::now() - faultsBefore;
        // The log starts afresh with each run; a refused start leaves the last run's.
        const std::vector<daqengine::EngineEvent> events =
            outcome.started ? eventsOfEndedRun(*ao) : std::vector<daqengine::EngineEvent>{};
        outcome.errors += countOf(events, EventKind::Error, 0);
        if (outcome.firstError.empty()) {
            outcome.firstError = firstErrorOf(events, 0);
        }
        if (outcome.started && outcome.stopArrived) {
            const std::size_t stops = countOf(events, EventKind::Stop, 0);
            tally.extraStops += stops > 1 ? stops - 1 : 0;
            // The end seen by wait is not enough: the log must hold the Stop event as well.
            outcome.stopArrived = stops >= 1;
            const auto output = static_cast<std::uint64_t>(ao->get("SamplesOutput").number());
            outcome.samples = output * static_cast<std::uint64_t>(channels);
            outcome.stopCountRight = output <= scans;
            // With 1200 scans due, an output of 900 is accepted after a user's stop or an error,
            // but is incomplete when the run ended by itself without one. An output of 1300 fails
            // the check above in either case.
            outcome.incomplete = !outcome.stoppedByUser && outcome.errors == 0 && output != scans;
            outcome.counts = "queued " + std::to_string(scans) + " scans, output " +
                             std::to_string(output) +
                             (outcome.stoppedByUser ? ", stopped" : ", ended by itself");
        }
        tally.add(outcome);
    }
}

}  // namespace soak
