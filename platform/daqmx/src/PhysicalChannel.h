// Names of physical channels, lines and terminals as the driver spells them: "Dev1/ai0",
// "Dev1/ai0:3, Dev1/ai5", "Dev1/port0/line2:5", "/Dev1/PFI0". Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daqmxsim {

// The kind of the internal AI channels "_ao0_vs_aognd" (index: the AO channel).
inline constexpr const char* kAoLoopbackKind = "_ao_vs_aognd";
// The kind of the device's own temperature sensor, "Dev1/_boardTempSensor_vs_aignd".
inline constexpr const char* kBoardTemperatureKind = "_boardTempSensor_vs_aignd";
// The digital multimeter's input, "Dev1/dmm", of a device that has one.
inline constexpr const char* kDmmKind = "dmm";

struct PhysicalChannel {
    std::string device;
    std::string kind;  // "ai", "ao", "ctr", "port", kAoLoopbackKind
    int index = 0;
    int line = -1;  // a port's line, or -1 for the whole port
    int lastLine = -1;

    std::string name() const;
};

// Expands a list with ranges into single channels (line ranges stay one entry). Throws
// DAQmxErrorPhysicalChanDoesNotExist for text that names no channel.
std::vector<PhysicalChannel> parseChannelList(const std::string& list);

// A terminal of a device: "PFI3" or "/Dev1/PFI3" gives kind "PFI" and number 3 (and the device
// when named). False when the text is no terminal name.
struct Terminal {
    std::string device;
    std::string kind;
    int number = 0;
    std::string name() const { return kind + std::to_string(number); }
};
bool parseTerminal(const std::string& text, Terminal& terminal);

std::string trim(const std::string& text);
// Device, task and channel names compare without regard to case, as in the driver.
bool sameName(std::string_view a, std::string_view b);
// The order of a set of such names.
struct NameLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace daqmxsim
