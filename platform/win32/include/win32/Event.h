#pragma once

#include <memory>

#include "win32/Wait.h"

namespace win32 {

enum class EventReset {
    Auto,   // a wait that sees the event signalled resets it: one waiter per SetEvent
    Manual  // stays signalled until ResetEvent: every waiter passes
};

// An unnamed event (CreateEvent). Any thread may set, reset or wait on it; its own mutex guards
// the state. The object is the handle: destroying it closes the event, and a default-constructed
// or moved-from Event is an invalid handle on which every operation fails.
class Event final : public Waitable {
  public:
    Event() = default;
    explicit Event(EventReset reset, bool initiallySignalled = false);
    ~Event() override;
    Event(Event&&) noexcept;
    Event& operator=(Event&&) noexcept;

    explicit operator bool() const { return state_ != nullptr; }

  private:
    friend bool SetEvent(Event& event);
    friend bool ResetEvent(Event& event);

    struct State;

    DWORD waitFor(DWORD milliseconds) override;

    std::shared_ptr<State> state_;
};

// Signals the event; false for an invalid handle.
bool SetEvent(Event& event);

// Makes the event non-signalled; false for an invalid handle.
bool ResetEvent(Event& event);

// Signals `toSignal`, then waits for `toWaitOn` as WaitForSingleObject does. An invalid
// `toSignal` gives WAIT_FAILED without waiting. Waits are never alertable here.
DWORD SignalObjectAndWait(Event& toSignal, Waitable& toWaitOn, DWORD milliseconds);

}  // namespace win32
