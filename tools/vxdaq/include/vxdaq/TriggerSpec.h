// How an acquisition starts, as written after --trigger:
//   immediate | software[:CH:LEVEL[:rising|:falling]] | manual
//   | digital:TERMINAL[:rising|:falling]
//   | analog:CH:LEVEL[:rising|:falling] | analog:CH:window:LOW:HIGH
#pragma once

#include <string>
#include <string_view>

namespace vxdaq {

struct TriggerSpec {
    enum class Kind { Immediate, Software, Manual, Digital, Analog };
    enum class Condition { Rising, Falling, Window };

    Kind kind = Kind::Immediate;
    std::string terminal;  // Digital: "PFI0", "RTSI3", ...
    long channel = -1;     // Analog, Software: the hardware channel whose signal triggers (-1: the
                           // engine's default, the first channel)
    Condition condition = Condition::Rising;
    double low = 0;   // Analog, Software: the level, or the window's lower edge
    double high = 0;  // Analog, Software: the level, or the window's upper edge
};

// UsageError naming the part that cannot be read.
TriggerSpec parseTrigger(std::string_view text);

}  // namespace vxdaq
