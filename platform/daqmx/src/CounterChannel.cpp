#include "CounterChannel.h"

#include <array>

namespace daqmxsim {

namespace {

// The PFI lines of counters 0 to 3 (source, gate, aux, out) on the plug-in families.
constexpr std::array<std::array<int, 4>, 4> kPins{{
    {8, 9, 10, 12},
    {3, 4, 11, 13},
    {0, 1, 2, 14},
    {5, 6, 7, 15},
}};

}  // namespace

std::string counterPinName(const Device& device, int counter, CounterPin pin) {
    int line = counter < static_cast<int>(kPins.size()) ? kPins[counter][static_cast<int>(pin)] : 0;
    // A device with few PFI lines shares its first one.
    if (line >= device.model().terminals.pfi) line = 0;
    return "/" + device.name() + "/PFI" + std::to_string(line);
}

std::string qualifiedTerminal(const Device& device, const std::string& terminal) {
    if (terminal.empty() || terminal.front() == '/') return terminal;
    return "/" + device.name() + "/" + terminal;
}

CounterChannel::CounterChannel(std::string physical, std::string name, int counter, int32 type,
                               bool output)
    : physical_(std::move(physical)),
      name_(std::move(name)),
      counter_(counter),
      type_(type),
      output_(output) {}

void CounterChannel::define(int32 id, AttributeValue initial) {
    settings_[id] = initial;
    initial_[id] = std::move(initial);
}

}  // namespace daqmxsim
