/*
 * Keeps the events of a run in order, each with its seconds since restart(), and folds a repeated
 * message or warning into a count on its first entry. The index of texts holds positions in the
 * list, so the two must be cleared together, under the mutex that guards both.
 */
#include "engine/EventLog.h"

namespace daqengine {

const char* eventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Start:
            return "Start";
        case EventKind::Trigger:
            return "Trigger";
        case EventKind::Stop:
            return "Stop";
        case EventKind::Error:
            return "Error";
        case EventKind::Message:
            return "Message";
        case EventKind::Warning:
            return "Warning";
    }
    return "Unknown";
}

void EventLog::restart() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    repeatable_.clear();
    start_ = std::chrono::steady_clock::now();
}

std::optional<EngineEvent> EventLog::record(EventKind kind, std::int64_t sample,
                                            std::string message) {
    std::lock_guard lock(mutex_);
    if (kind == EventKind::Message || kind == EventKind::Warning) {
        auto& texts = repeatable_[kind];
        if (const auto at = texts.find(message); at != texts.end()) {
            // The first entry keeps its time and sample; the empty result tells the caller that no
            // entry was added.
            ++entries_[at->second].count;
            return std::nullopt;
        }
        // The size before the push below is the new entry's position.
        texts.emplace(message, entries_.size());
    }
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
    entries_.push_back({kind, since.count(), sample, std::move(message)});
    return entries_.back();
}

std::vector<EngineEvent> EventLog::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace daqengine
