/*
 * Runs posted work in order, one item at a time, on a thread of its own. The thread starts in the
 * constructor and uses the mutex, condition and queue at once, so those must be constructed before
 * it.
 */
#include "engine/EventDispatcher.h"

namespace daqengine {

EventDispatcher::EventDispatcher() : thread_([this] { run(); }) {}

EventDispatcher::~EventDispatcher() {
    shutdown();
}

void EventDispatcher::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void EventDispatcher::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable() && !onDispatcherThread()) thread_.join();
    if (thread_.joinable()) thread_.detach();
}

void EventDispatcher::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested instead of stopping_, so work queued before the shutdown still runs.
        if (queue_.empty()) return;
        auto work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        // Runs unlocked, so the work may itself call post.
        work();
        lock.lock();
    }
}

}  // namespace daqengine
