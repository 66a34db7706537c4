#include "RampSystem.h"

#include <sstream>
#include <stdexcept>

#include "daqmxsim/Simulator.h"

namespace benchramp {

void loadRampSystem(const std::string& clockMode, const std::string& moreDevices,
                    const std::string& wiring) {
    std::ostringstream json;
    json << R"({"devices":[{"name":"Dev1","productType":"PCIe-6351","signals":{)";
    for (int channel = 0; channel < 16; ++channel) {
        json << (channel > 0 ? "," : "") << "\"ai" << channel << R"(":{"type":"ramp","start":)"
             << start << R"(,"step":)" << step << R"(,"period":)" << period << R"(,"tickOffset":)"
             << 1000 * channel << "}";
    }
    json << "}}" << (moreDevices.empty() ? "" : ",") << moreDevices << R"(],"wiring":[)" << wiring
         << R"(],"clock":{"mode":")" << clockMode << R"("}})";
    if (DAQmxSimLoadSystemJson(json.str().c_str()) < 0) {
        throw std::runtime_error("the simulator refused the ramp system");
    }
}

}  // namespace benchramp
