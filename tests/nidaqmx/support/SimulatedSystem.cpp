/*
 * Loads a simulated device system from JSON. A refusal becomes an exception carrying the driver's
 * extended error text, read straight after the failed call.
 */
#include "SimulatedSystem.h"

#include <stdexcept>

#include "daqmxsim/Simulator.h"

namespace nidaqmxtest {

void loadSystem(const std::string& json) {
    if (DAQmxSimLoadSystemJson(json.c_str()) < 0) {
        char reason[2048] = {};
        DAQmxGetExtendedErrorInfo(reason, sizeof reason);
        throw std::runtime_error("cannot load the simulated system: " + std::string(reason));
    }
}

void loadSingleDeviceSystem() {
    loadSystem(R"({"devices": [{"name": "Dev1", "productType": "PCI-6221"}]})");
}

}  // namespace nidaqmxtest
