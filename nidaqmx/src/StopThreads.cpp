/*
 * Runs each stop callback on a thread of its own, and drops the finished threads whenever another
 * is started.
 */
#include "nidaqmx/StopThreads.h"

#include <utility>

#include "win32/Wait.h"

namespace nidaqmxadaptor {

void StopThreads::start(std::function<void()> stop) {
    std::lock_guard guard(lock);
    std::erase_if(threads, [](win32::Thread& thread) {
        return win32::WaitForSingleObject(thread, 0) == win32::WAIT_OBJECT_0;
    });
    threads.emplace_back(
        [stop = std::move(stop)] {
            stop();
            return win32::DWORD{0};
        },
        0);
}

void StopThreads::waitForAll() {
    std::vector<win32::Thread> pending;
    {
        // The lock covers only the swap, so a callback that calls start meanwhile is not blocked
        // by the wait.
        std::lock_guard guard(lock);
        pending.swap(threads);
    }
    // Destroying a thread waits for it.
}

}  // namespace nidaqmxadaptor
