/*
 * Adds an owner and a depth to a recursive mutex so that unlock can reject a foreign thread. The
 * depth changes only while the mutex is held.
 */
#include "win32/CriticalSection.h"

#include <stdexcept>

namespace win32 {

void CriticalSection::lock() {
    mutex_.lock();
    noteEntered();
}

bool CriticalSection::try_lock() {
    if (!mutex_.try_lock()) {
        return false;
    }
    noteEntered();
    return true;
}

void CriticalSection::unlock() {
    // Releasing a lock held by another thread would break its owner's exclusion.
    if (owner_.load() != std::this_thread::get_id()) {
        throw std::logic_error("LeaveCriticalSection: the calling thread does not own the section");
    }
    if (--depth_ == 0) {
        // Cleared before the mutex is released, so it cannot overwrite the next owner's id.
        owner_.store(std::thread::id());
    }
    mutex_.unlock();
}

void CriticalSection::noteEntered() {
    if (depth_++ == 0) {
        owner_.store(std::this_thread::get_id());
    }
}

}  // namespace win32
