/*
 * Converts between volts and ramp indices, and builds the JSON system description that puts the
 * ramps on the simulator's analog inputs. One loader joins devices, wiring and clock mode into a
 * single document; the other calls it with a default device.
 */
#include "RampSystem.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "daqmxsim/Simulator.h"

namespace benchramp {

std::int64_t Ramp::index(double value) const {
    // Rounds to the nearest step, so small conversion errors do not move the index: on the volt
    // ramp -8.9969 V gives 3.
    return std::llround((value - start) / step);
}

std::int64_t Ramp::wrap(std::int64_t value) const {
    // The remainder in C++ takes the sign of the dividend: -2 % 18000 is -2, and adding the period
    // brings it to 17998.
    return ((value % period) + period) % period;
}

namespace {

std::string signalOf(const Ramp& ramp, int channel) {
    std::ostringstream json;
    json << R"({"type":"ramp","tickOffset":)" << 1000 * channel;
    // A ramp in codes sends no start, step or period and relies on the simulator's own ramp
    // matching the struct.
    if (!ramp.inCodes) {
        json << R"(,"start":)" << ramp.start << R"(,"step":)" << ramp.step << R"(,"period":)"
             << ramp.period;
    }
    json << "}";
    return json.str();
}

}  // namespace

void loadRampSystem(const std::string& clockMode, const std::vector<RampDevice>& devices,
                    const Ramp& ramp, const std::string& moreDevices, const std::string& wiring) {
    std::ostringstream json;
    json << R"({"devices":[)";
    for (std::size_t d = 0; d < devices.size(); ++d) {
        json << (d > 0 ? "," : "") << R"({"name":")" << devices[d].name << R"(","productType":")"
             << devices[d].productType << R"(","signals":{)";
        for (int channel = 0; channel < devices[d].channels; ++channel) {
            json << (channel > 0 ? "," : "") << "\"ai" << channel
                 << "\":" << signalOf(ramp, channel);
        }
        json << "}}";
    }
    // The comma depends on moreDevices, since a trailing one would make the JSON invalid.
    json << (moreDevices.empty() ? "" : ",") << moreDevices << R"(],"wiring":[)" << wiring
         << R"(],"clock":{"mode":")" << clockMode << R"("}})";
    if (DAQmxSimLoadSystemJson(json.str().c_str()) < 0) {
        throw std::runtime_error("the simulator refused the ramp system");
    }
}

void loadRampSystem(const std::string& clockMode, const std::string& moreDevices,
                    const std::string& wiring) {
    loadRampSystem(clockMode, {{"Dev1", "PCIe-6351", 16}}, voltRamp, moreDevices, wiring);
}

}  // namespace benchramp
