#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace daqtest {

// What an adaptor reported to the engine.
struct EngineEvent {
    enum class Kind { stop, trigger, error, message, warning };
    Kind kind;
    std::uint64_t sample = 0;
    std::string message;
};

// Every event an adaptor reported to one test engine object, in order. The adaptor's threads
// post; the test's thread reads and waits. One mutex guards the list.
class EngineEventLog {
  public:
    void post(EngineEvent event);
    std::vector<EngineEvent> events() const;
    std::vector<EngineEvent> events(EngineEvent::Kind kind) const;
    // Waits until `count` events of the kind have arrived; false when `limit` ran out.
    bool waitFor(EngineEvent::Kind kind, std::size_t count, std::chrono::milliseconds limit);

  private:
    std::size_t countOf(EngineEvent::Kind kind) const;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<EngineEvent> posted;
};

}  // namespace daqtest
