// Calls the registered event callbacks of running tasks as the simulated clock moves: from its
// own thread while the clock runs in real time or unpaced, and from DAQmxSimAdvanceClock's
// caller on the manual clock, so that tests stay deterministic. Callbacks run without the
// driver's lock, so they may call the driver (read, stop, clear their task); a task's callbacks
// never run at the same time. One per driver; its methods may be called from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace daqmxsim {

class Driver;

class EventNotifier {
  public:
    explicit EventNotifier(Driver& driver);
    ~EventNotifier();
    EventNotifier(const EventNotifier&) = delete;
    EventNotifier& operator=(const EventNotifier&) = delete;

    // Makes sure the thread runs; called when a task registers an event.
    void wake();
    // Calls every callback that is due now, on the calling thread.
    void dispatchDue();
    // With the driver's lock held in `lock`: waits until no callback of the task runs, unless
    // the calling thread is running one of them (a callback may unregister or clear its task).
    void waitForIdle(uint32_t task, std::unique_lock<std::mutex>& lock);

  private:
    struct Call {
        uint32_t task;
        std::function<void()> invoke;
    };

    std::vector<Call> collectDue();
    void run();

    Driver& driver_;
    std::mutex threadMutex_;  // guards thread_ and stop_
    std::thread thread_;
    bool stop_ = false;
    // Guarded by the driver's lock: the tasks whose callbacks run now, and on which thread.
    std::set<std::pair<uint32_t, std::thread::id>> running_;
};

}  // namespace daqmxsim
