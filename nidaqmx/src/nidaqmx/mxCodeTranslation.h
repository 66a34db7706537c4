#pragma once

#include <cstdint>

namespace nidaqmxadaptor {

// Engine setting codes turned into NI-DAQmx values. Pure functions: any thread.

// Engine trigger condition 4 is a rising edge; every other condition a falling one.
std::int32_t triggerEdgeToDAQmx(std::int32_t condition);
// Engine coupling 2 is AC; every other value DC.
std::int32_t couplingToDAQmx(std::int32_t coupling);

}  // namespace nidaqmxadaptor
