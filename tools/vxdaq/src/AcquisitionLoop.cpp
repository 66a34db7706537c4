/*
 * Polls the device until it has stopped and the scans left in it have been handed to the consumer.
 * Interrupts, time-outs and exceptions all stop the device, but only an exception ends the polling
 * at once; after the other two the loop goes on until nothing remains to read. The scan count and
 * any failure build up in the caller's result.
 */
#include "AcquisitionLoop.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace vxdaq {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(2);

}  // namespace

AcquisitionLoop::AcquisitionLoop(daqengine::AnalogInput& ai, const Settings& settings,
                                 Consumer consumer)
    : ai_(ai),
      settings_(settings),
      consumer_(std::move(consumer)),
      trigger_(settings.manual),
      block_(settings.scansPerBuffer * settings.buffersPerBlock * settings.channels),
      lastScan_(Clock::now()) {}

void AcquisitionLoop::run(const InterruptFlag& interrupt, AcquisitionResult& result) {
    try {
        poll(interrupt, result);
    } catch (const std::exception& e) {
        result.failure = e.what();
        ai_.stop();
    }
}

void AcquisitionLoop::poll(const InterruptFlag& interrupt, AcquisitionResult& result) {
    for (;;) {
        stopOnInterrupt(interrupt, result);
        // Asked before reading: once this says stopped, a read below that finds nothing means
        // nothing is left, and returning loses no scans. Asked afterwards, scans delivered in
        // between could be left behind.
        const bool running = ai_.isRunning();
        if (readAvailable(running, result)) continue;
        if (!running) return;
        // The time-out starts afresh at the trigger, so the wait for Enter does not count.
        if (trigger_.poll(ai_)) lastScan_ = Clock::now();
        if (!trigger_.pending() && result.failure.empty() &&
            std::chrono::duration<double>(Clock::now() - lastScan_).count() > settings_.timeout) {
            stopWhenStalled(result);
            continue;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void AcquisitionLoop::stopOnInterrupt(const InterruptFlag& interrupt, AcquisitionResult& result) {
    if (!interrupt.raised() || result.interrupted) return;
    result.interrupted = true;
    ai_.stop();
}

// Whole buffers while the run goes on, whatever is left once it has ended.
bool AcquisitionLoop::readAvailable(bool running, AcquisitionResult& result) {
    const std::uint64_t available = ai_.samplesAvailable();
    // With buffers of 100, a remainder of 30 scans waits while the device runs and is read after
    // the end.
    if (available == 0 || (available < settings_.scansPerBuffer && running)) return false;
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::uint64_t>(available, block_.size() / settings_.channels));
    ai_.getData(block_.data(), n);
    consumer_(block_.data(), n, result.scans + n);
    result.scans += n;
    lastScan_ = Clock::now();
    return true;
}

void AcquisitionLoop::stopWhenStalled(AcquisitionResult& result) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "timed out: no scan arrived for %g s (is the device's clock running, or the "
                  "trigger coming?)",
                  settings_.timeout);
    result.failure = text;
    ai_.stop();
}

}  // namespace vxdaq
