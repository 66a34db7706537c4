// The terminals of one device by name: its PFI and RTSI lines and the internal terminals its
// timing engines, timebases and counters drive (ai/StartTrigger, ao/SampleClock,
// 20MHzTimebase, Ctr0InternalOutput, ...). Names are found with or without the "/Dev1/"
// prefix and without regard to case. Made for one call under the simulator's lock.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Device.h"

namespace daqmxsim {

struct TerminalRef {
    enum class Kind { Pfi, Rtsi, Engine, Timebase, CounterOutput };
    Kind kind = Kind::Pfi;
    std::string name;    // as the device spells it, without the device: "ai/StartTrigger"
    std::string engine;  // Engine: "ai", "ao", "di", "do"; CounterOutput: "ctr0"
    std::string signal;  // Engine: "StartTrigger", "SampleClock", ...
    double rate = 0.0;   // Timebase: its frequency
    int number = 0;      // Pfi, Rtsi: the line's number

    bool line() const { return kind == Kind::Pfi || kind == Kind::Rtsi; }
};

class DeviceTerminals {
  public:
    explicit DeviceTerminals(const Device& device);

    // Nothing for text that names no terminal of this device.
    std::optional<TerminalRef> find(const std::string& text) const;
    // Every terminal, "/Dev1/PFI0" first.
    std::vector<std::string> fullNames() const;

  private:
    void addEngine(const std::string& engine, std::initializer_list<const char*> signals);

    const Device& device_;
    std::vector<TerminalRef> internal_;
};

// The DIO line (port, line) that PFI terminal `pfi` shares: on the X and M Series PFI 0 to 7
// are port1 and PFI 8 to 15 port2.
std::optional<std::pair<int, int>> pfiLine(const DeviceModel& model, int pfi);
// The sample clock source `text` names for a task on `engine` ("ai", "ao"): "" for the onboard
// clock ("" or "OnboardClock"), else the terminal's name; nothing when the device has no such
// source (an engine's own clock included).
std::optional<std::string> sampleClockTerminal(const Device& device, const std::string& engine,
                                               const std::string& text);
// The digital trigger source `text` names for a task on `engine`: a PFI or RTSI line, a
// timebase, another engine's or a counter's terminal; nothing when the device has no such one.
std::optional<std::string> triggerTerminal(const Device& device, const std::string& engine,
                                           const std::string& text);

}  // namespace daqmxsim
