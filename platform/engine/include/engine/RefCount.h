// Reference count of the engine's COM objects; safe for any thread.
#pragma once

#include <atomic>

#include "com/Types.h"

namespace daqengine {

class RefCount {
  public:
    ULONG addRef() { return ++count_; }
    ULONG release() { return --count_; }

  private:
    std::atomic<ULONG> count_{0};
};

}  // namespace daqengine
