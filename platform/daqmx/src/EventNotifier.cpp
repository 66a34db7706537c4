#include "EventNotifier.h"

#include <algorithm>
#include <chrono>

#include "DaqError.h"
#include "Driver.h"

namespace daqmxsim {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);
// The most signal callbacks of one task per pass, so a fast clock cannot starve the others.
constexpr uint64_t kMaxSignalsPerPass = 1000;

TaskHandle handleOf(uint32_t id) {
    return reinterpret_cast<TaskHandle>(static_cast<uintptr_t>(id));
}

// The samples per channel the run has moved so far: acquired, or generated.
uint64_t samplesMoved(Task& task) {
    if (task.aiStream()) return task.aiStream()->acquired();
    if (task.aoStream()) return task.aoStream()->totalGenerated();
    return 0;
}

}  // namespace

EventNotifier::EventNotifier(Driver& driver) : driver_(driver) {}

EventNotifier::~EventNotifier() {
    {
        // The lock is released before the join, because the thread takes it to read the flag and
        // could otherwise not exit.
        std::lock_guard<std::mutex> guard(threadMutex_);
        stop_ = true;
    }
    if (thread_.joinable()) thread_.join();
}

void EventNotifier::wake() {
    std::lock_guard<std::mutex> guard(threadMutex_);
    // Testing and starting under one lock keeps two callers from both starting a thread; assigning
    // over a joinable std::thread would terminate the program.
    if (!thread_.joinable() && !stop_) thread_ = std::thread([this] { run(); });
}

void EventNotifier::run() {
    while (true) {
        {
            std::lock_guard<std::mutex> guard(threadMutex_);
            if (stop_) return;
        }
        bool manual = false;
        {
            std::lock_guard<std::mutex> lock(driver_.mutex());
            // Read again on each pass, so a change of clock mode takes effect without restarting
            // the thread.
            manual = driver_.clock().mode() == SimClock::Mode::Manual;
        }
        if (!manual) dispatchDue();
        std::this_thread::sleep_for(kPoll);
    }
}

// Needs the driver's lock. Advances each event's reported count as it queues the call, so the next
// pass does not queue it again.
std::vector<EventNotifier::Call> EventNotifier::collectDue() {
    std::vector<Call> calls;
    driver_.syncStreams();
    for (const auto& entry : driver_.tasks()) {
        const uint32_t id = entry.first;
        Task& task = *entry.second;
        TaskEvents& events = task.events;
        if (!events.any() || !task.running()) continue;
        // Skips a task that is busy on any thread, this one included, so a pass started inside a
        // callback does not re-enter its task. What fell due stays unreported for a later pass.
        const bool busy = std::any_of(running_.begin(), running_.end(),
                                      [&](const auto& r) { return r.first == id; });
        if (busy) continue;
        const TaskHandle handle = handleOf(id);
        const uint64_t moved = samplesMoved(task);
        if (auto& e = events.everyN; e && e->samples > 0) {
            // Catches up one call per full block: with 100 samples, 200 reported and 450 moved, it
            // queues two calls and leaves 50 for later.
            while (moved >= e->reported + e->samples) {
                e->reported += e->samples;
                // The event is copied into the call, so the callback may unregister it or clear
                // the task.
                calls.push_back(
                    {id, [handle, ev = *e] { ev.callback(handle, ev.type, ev.samples, ev.data); }});
            }
        }
        if (auto& e = events.signal) {
            // The inner min keeps the unsigned subtraction from wrapping when reported exceeds
            // moved. A backlog of 2500 goes out as 1000, 1000 and 500.
            uint64_t due = std::min(moved - std::min(moved, e->reported), kMaxSignalsPerPass);
            for (uint64_t i = 0; i < due; ++i)
                calls.push_back(
                    {id, [handle, ev = *e] { ev.callback(handle, ev.signal, ev.data); }});
            e->reported += due;
        }
        // Checked last, so sample and signal calls queued in this pass run before the done call.
        if (auto& e = events.done; e && !e->reported) {
            int32 status = 0;
            bool finished = false;
            try {
                finished = task.done(driver_);
            } catch (const DaqError& error) {
                finished = true;
                status = error.status();
            }
            if (finished) {
                e->reported = true;
                calls.push_back(
                    {id, [handle, ev = *e, status] { ev.callback(handle, status, ev.data); }});
            }
        }
    }
    return calls;
}

void EventNotifier::dispatchDue() {
    std::vector<Call> calls;
    const auto self = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> lock(driver_.mutex());
        calls = collectDue();
        // Marked under the same lock as the collecting, so no other pass can pick the task up in
        // between. Several calls of one task share a single mark.
        for (const Call& c : calls) running_.insert({c.task, self});
    }
    for (const Call& c : calls) {
        // A callback's failure is its own: it cannot stop the others or the driver.
        try {
            c.invoke();
        } catch (...) {
        }
    }
    if (calls.empty()) return;
    std::lock_guard<std::mutex> lock(driver_.mutex());
    // Marks go after the whole batch, so a task stays busy until the last call of the pass
    // returns; the notification then wakes waitForIdle.
    for (const Call& c : calls) running_.erase({c.task, self});
    driver_.changed().notify_all();
}

void EventNotifier::waitForIdle(uint32_t task, std::unique_lock<std::mutex>& lock) {
    const auto self = std::this_thread::get_id();
    auto busyElsewhere = [&] {
        bool mine = running_.count({task, self}) > 0;
        return !mine && std::any_of(running_.begin(), running_.end(),
                                    [&](const auto& r) { return r.first == task; });
    };
    driver_.changed().wait(lock, [&] { return !busyElsewhere(); });
}

}  // namespace daqmxsim
