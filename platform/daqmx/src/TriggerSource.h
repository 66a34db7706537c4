// What drives a trigger terminal of a device (PFI0, RTSI3, ...): a pulse a fixed time after a
// task starts, a digital line that tests toggle, or nothing at all. A value type.
#pragma once

#include <string>

namespace daqmxsim {

struct TriggerSource {
    enum class Kind { Pulse, Line, Never };
    Kind kind = Kind::Pulse;
    double delay = 0.0;  // pulse: seconds after the task starts that the rising edge comes
    double width = 0.0;  // pulse: seconds until the falling edge
    std::string line;    // line: "Dev1/port0/line0"
};

}  // namespace daqmxsim
