#include "RunFaults.h"

#include <stdexcept>

#include "daqmxsim/Simulator.h"

namespace soak {

namespace {

std::uint64_t count(const char* function) {
    uInt64 fired = 0;
    if (DAQmxSimGetFaultCount(function, &fired) < 0) {
        throw std::runtime_error("the simulator does not count its faults");
    }
    return fired;
}

}  // namespace

FaultCounts FaultCounts::now() {
    return {count(nullptr), count("DAQmxClearTask")};
}

}  // namespace soak
