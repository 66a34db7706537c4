// The thread of one object on which the engine reacts to device events: user callbacks run
// here, and so do the device calls an event leads to (stopping after an error or once the
// engine has all its data), so that the engine never calls a device back on the thread that
// posted the event.
//
// Thread-safety: post from any thread; the queue is guarded by its mutex.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace daqengine {

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void post(std::function<void()> work);
    // Runs what is queued, then ends the thread; later posts are dropped.
    void shutdown();
    bool onDispatcherThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace daqengine
