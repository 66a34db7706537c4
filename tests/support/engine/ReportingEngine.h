#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineEventLog.h"

namespace daqtest {

// The event half of a test engine's services, for an engine-service interface of the kit
// (IEngineAnalogInput, IEngineAnalogOutput) that reports stops, triggers, errors, messages and
// warnings: each report goes into the event log, which the test reads and waits on. Any thread.
template <class Interface>
class ReportingEngine : public Interface {
  public:
    std::vector<EngineEvent> events() const { return eventLog.events(); }
    std::vector<EngineEvent> events(EngineEvent::Kind kind) const { return eventLog.events(kind); }
    // Waits until `count` events of the kind have arrived; false when `limit` ran out.
    bool waitFor(EngineEvent::Kind kind, std::size_t count = 1,
                 std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        return eventLog.waitFor(kind, count, limit);
    }

    void reportStop(std::uint64_t samplesProcessed) override {
        eventLog.post({EngineEvent::Kind::stop, samplesProcessed, {}});
    }
    void reportError(std::uint64_t sample, const std::string& message) override {
        eventLog.post({EngineEvent::Kind::error, sample, message});
    }
    void reportMessageEvent(std::uint64_t sample, const std::string& message) override {
        eventLog.post({EngineEvent::Kind::message, sample, message});
    }
    void reportTrigger(std::uint64_t sample) override {
        eventLog.post({EngineEvent::Kind::trigger, sample, {}});
    }
    void reportWarning(const std::string& message) override {
        eventLog.post({EngineEvent::Kind::warning, 0, message});
    }

  private:
    EngineEventLog eventLog;
};

}  // namespace daqtest
