#include "win32/Event.h"

#include <condition_variable>
#include <mutex>

namespace win32 {

struct Event::State {
    State(EventReset reset, bool initiallySignalled)
        : manualReset(reset == EventReset::Manual), signalled(initiallySignalled) {}

    const bool manualReset;
    std::mutex mutex;
    std::condition_variable signalledChanged;
    bool signalled;
};

Event::Event(EventReset reset, bool initiallySignalled)
    : state_(std::make_shared<State>(reset, initiallySignalled)) {}

Event::~Event() = default;
Event::Event(Event&&) noexcept = default;
Event& Event::operator=(Event&&) noexcept = default;

DWORD Event::waitFor(DWORD milliseconds) {
    // A local reference keeps the state alive should the handle be closed during the wait.
    const std::shared_ptr<State> state = state_;
    if (!state) {
        return WAIT_FAILED;
    }
    std::unique_lock lock(state->mutex);
    if (!waitUntil(lock, state->signalledChanged, milliseconds, [&] { return state->signalled; })) {
        return WAIT_TIMEOUT;
    }
    if (!state->manualReset) {
        state->signalled = false;
    }
    return WAIT_OBJECT_0;
}

bool SetEvent(Event& event) {
    // The waiter released here may close the event at once (a worker's last act is often to
    // signal its owner, who then frees it), so the state must outlive the notification.
    const std::shared_ptr<Event::State> state = event.state_;
    if (!state) {
        return false;
    }
    std::lock_guard lock(state->mutex);
    state->signalled = true;
    if (state->manualReset) {
        state->signalledChanged.notify_all();
    } else {
        state->signalledChanged.notify_one();
    }
    return true;
}

bool ResetEvent(Event& event) {
    Event::State* state = event.state_.get();
    if (state == nullptr) {
        return false;
    }
    std::lock_guard lock(state->mutex);
    state->signalled = false;
    return true;
}

DWORD SignalObjectAndWait(Event& toSignal, Waitable& toWaitOn, DWORD milliseconds) {
    if (!SetEvent(toSignal)) {
        return WAIT_FAILED;
    }
    return WaitForSingleObject(toWaitOn, milliseconds);
}

}  // namespace win32
