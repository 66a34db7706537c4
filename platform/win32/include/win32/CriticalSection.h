#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace win32 {

// A recursive lock (CRITICAL_SECTION): the owning thread may enter again and must leave as often
// as it entered. Any thread may use it. It is also Lockable, so std::lock_guard and
// std::unique_lock hold it for a scope.
class CriticalSection {
  public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock();
    bool try_lock();
    // Throws std::logic_error when the calling thread does not own the section.
    void unlock();

  private:
    void noteEntered();

    std::recursive_mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    unsigned depth_ = 0;  // guarded by mutex_
};

inline void EnterCriticalSection(CriticalSection& section) {
    section.lock();
}
inline bool TryEnterCriticalSection(CriticalSection& section) {
    return section.try_lock();
}
inline void LeaveCriticalSection(CriticalSection& section) {
    section.unlock();
}

}  // namespace win32
