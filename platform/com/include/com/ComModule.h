// The module object of one shared library (or program): its lock count, which live objects,
// class factories and LockServer calls hold, and from which DllCanUnloadNow answers.
// daqcom::thisModule() is private to each shared object (hidden visibility), so a host and the
// modules it loads each count their own. Thread-safe (atomic count).
#pragma once

#include <atomic>

#include "com/HResult.h"

// Marks what each shared object must have to itself.
#define DAQCOM_MODULE_LOCAL __attribute__((visibility("hidden")))

namespace daqcom {

class ComModule {
  public:
    LONG Lock() { return ++locks_; }
    LONG Unlock() { return --locks_; }
    LONG GetLockCount() const { return locks_.load(); }
    // S_OK when no object or lock is outstanding, else S_FALSE.
    HRESULT DllCanUnloadNow() const { return locks_.load() == 0 ? S_OK : S_FALSE; }

  private:
    std::atomic<LONG> locks_{0};
};

DAQCOM_MODULE_LOCAL inline ComModule& thisModule() {
    static ComModule module;
    return module;
}

}  // namespace daqcom
