#pragma once

#include <NIDAQmx.h>

namespace nidaqmxtest {

// Makes the next call of one simulated driver function answer `status` without doing anything,
// for the life of the object; clears every injected fault at the end.
class InjectedFault {
  public:
    InjectedFault(const char* function, int32 status, const char* target = "", int32 count = 1);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

}  // namespace nidaqmxtest
