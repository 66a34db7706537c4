// The event log of one object: what happened during the latest run, in order. A message or
// warning whose text is already in the log is not logged again but counted in the first entry,
// so that a device repeating one complaint every buffer keeps the log bounded.
//
// Thread-safety: any thread; guarded by the log's mutex.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace daqengine {

enum class EventKind { Start, Trigger, Stop, Error, Message, Warning };

struct EngineEvent {
    EventKind kind;
    double time;          // seconds since the run started
    std::int64_t sample;  // sample (scan) number the event refers to, -1 when none
    std::string message;
    std::uint64_t count = 1;  // times it happened; the time and sample are the first time's
};

// "Start", "Trigger", ... as shown to users.
const char* eventKindName(EventKind kind);

class EventLog {
  public:
    // Empties the log and restarts its clock.
    void restart();
    // The new entry, or nothing when the event was counted as a repeat of an earlier one.
    std::optional<EngineEvent> record(EventKind kind, std::int64_t sample,
                                      std::string message = {});
    std::vector<EngineEvent> entries() const;

  private:
    mutable std::mutex mutex_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::vector<EngineEvent> entries_;
    // Where each message and warning text is, by kind and text. Found by the text as given, so
    // that a repeat costs no copy of it.
    std::map<EventKind, std::map<std::string, std::size_t, std::less<>>> repeatable_;
};

}  // namespace daqengine
