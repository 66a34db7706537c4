// The installed system: devices with their signals and trigger terminals, the wiring between
// outputs and inputs, the driver version and the clock. Built in, or read from JSON. A value
// type; any thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "DeviceModel.h"
#include "EncoderSignal.h"
#include "Signal.h"
#include "SimClock.h"
#include "TedsImage.h"
#include "TriggerSource.h"

namespace daqmxsim {

struct DeviceDescription {
    std::string name;
    bool simulated = false;
    DeviceModel model;
    std::map<int, SignalSpec> signals;              // by AI channel; the others keep the default
    std::map<std::string, TriggerSource> triggers;  // by terminal, "PFI0"
    std::vector<EncoderSignal> encoders;
    std::map<int, TedsImage> teds;  // the sensors' memory, by AI channel
    std::string chassis;            // the CompactDAQ chassis a module sits in; empty: none
    uInt32 slot = 0;                // its slot there; 0: the first one free
};

// An AO channel into an AI channel ("Dev1/ao0" to "Dev1/ai0"), or a DO port into a DI port.
struct Wire {
    std::string from, to;
};

struct SystemDescription {
    std::vector<DeviceDescription> devices;
    std::vector<Wire> wiring;
    uInt32 majorVersion = 20;
    uInt32 minorVersion = 1;
    SimClock::Mode clockMode = SimClock::Mode::RealTime;
    double clockSpeed = 1.0;
};

SystemDescription defaultSystem();
// Throws DaqError(DAQmxErrorInvalidAttributeValue) saying what is wrong.
SystemDescription parseSystem(const std::string& json);
// The description in a file, the same way.
SystemDescription readSystemFile(const std::string& path);
SignalSpec parseSignal(const std::string& json);

}  // namespace daqmxsim
