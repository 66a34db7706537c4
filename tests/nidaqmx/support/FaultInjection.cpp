/*
 * Arms a fault in the simulated driver for a scope; a refused injection throws, so no test runs on
 * without the fault it relies on.
 */
#include "FaultInjection.h"

#include <stdexcept>
#include <string>

#include "daqmxsim/Simulator.h"

namespace nidaqmxtest {

InjectedFault::InjectedFault(const char* function, int32 status, const char* target, int32 count) {
    if (DAQmxSimInjectFault(function, target, count, status) < 0) {
        throw std::runtime_error(std::string("cannot inject a fault into ") + function);
    }
}

InjectedFault::~InjectedFault() {
    DAQmxSimClearFaults();
}

}  // namespace nidaqmxtest
