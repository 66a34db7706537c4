// The event log of one object: what happened during the latest run, in order.
//
// Thread-safety: any thread; guarded by the log's mutex.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace daqengine {

enum class EventKind { Start, Trigger, Stop, Error, Message, Warning };

struct EngineEvent {
    EventKind kind;
    double time;          // seconds since the run started
    std::int64_t sample;  // sample (scan) number the event refers to, -1 when none
    std::string message;
};

// "Start", "Trigger", ... as shown to users.
const char* eventKindName(EventKind kind);

class EventLog {
  public:
    // Empties the log and restarts its clock.
    void restart();
    EngineEvent record(EventKind kind, std::int64_t sample, std::string message = {});
    std::vector<EngineEvent> entries() const;

  private:
    mutable std::mutex mutex_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<EngineEvent> entries_;
};

}  // namespace daqengine
