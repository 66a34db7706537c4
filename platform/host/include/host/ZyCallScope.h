// The arrays created during one extension-module call on this thread.
//
// The host opens a scope around the module's entry; every array created on the thread while the
// scope is innermost is registered with it, and the scope's destructor frees every array not
// adopted out of it, so an abandoned call leaks nothing. One thread only: the scope it was made
// on. Scopes nest; the innermost one collects.
#pragma once

#include <unordered_set>

#include "host/ZyArrayPtr.h"

class ZyCallScope {
  public:
    ZyCallScope();
    ~ZyCallScope();
    ZyCallScope(const ZyCallScope&) = delete;
    ZyCallScope& operator=(const ZyCallScope&) = delete;

    // Takes an array created in this scope out of it; null when the array is not this scope's
    // (an input, an array freed already, or one adopted before).
    ZyArrayPtr adopt(zyArray* array);

    // For libzy: the innermost scope of the calling thread, or null outside any call.
    static ZyCallScope* current();
    void track(zyArray* array);
    void untrack(zyArray* array);

  private:
    std::unordered_set<zyArray*> arrays_;
    ZyCallScope* previous_;
};
