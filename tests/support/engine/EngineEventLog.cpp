/*
 * Collects events from several threads in arrival order and lets a test wait for them. post()
 * appends under the mutex and then wakes the waiters, which count the matching events again;
 * readers get copies, so later posts don't disturb them.
 */
#include "EngineEventLog.h"

#include <algorithm>
#include <iterator>

namespace daqtest {

void EngineEventLog::post(EngineEvent event) {
    {
        std::lock_guard guard(mutex);
        posted.push_back(std::move(event));
    }
    changed.notify_all();
}

std::vector<EngineEvent> EngineEventLog::events() const {
    std::lock_guard guard(mutex);
    return posted;
}

std::vector<EngineEvent> EngineEventLog::events(EngineEvent::Kind kind) const {
    std::lock_guard guard(mutex);
    std::vector<EngineEvent> found;
    std::copy_if(posted.begin(), posted.end(), std::back_inserter(found),
                 [kind](const EngineEvent& event) { return event.kind == kind; });
    return found;
}

bool EngineEventLog::waitFor(EngineEvent::Kind kind, std::size_t count,
                             std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex);
    // Events posted before the call count as well. The predicate runs with the mutex held, so it
    // uses countOf() and not events(), which would lock it again.
    return changed.wait_for(guard, limit, [&] { return countOf(kind) >= count; });
}

// Called with the mutex held.
std::size_t EngineEventLog::countOf(EngineEvent::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(posted.begin(), posted.end(),
                      [kind](const EngineEvent& event) { return event.kind == kind; }));
}

}  // namespace daqtest
