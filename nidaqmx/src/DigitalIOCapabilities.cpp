#include "nidaqmx/DigitalIOCapabilities.h"

#include <cstddef>
#include <string>
#include <vector>

#include "kit/AdaptorException.h"
#include "kit/IPropInfo.h"
#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/DeviceSettings.h"
#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

namespace {

constexpr int hasCachedTaskId = 18;
constexpr int isSimulatedId = 19;
constexpr int alwaysReadOnly = 3;

[[noreturn]] void rejectPorts(daqkit::IDeviceInfo& device, const std::string& why) {
    throw daqkit::AdaptorException("daq:nidaq:invalidportlayout",
                                   "The adaptor INI file " + adaptorIniPath() + " section \"" +
                                       std::string(device.getIniSection()) + "\" of device " +
                                       device.getId() +
                                       " does not describe its digital ports: " + why);
}

// Surplus capabilities are tolerated, and an empty size list passes and yields no ports. Sizes {8,
// 40} with two capabilities pass the count check, then port 1 is rejected because 40 exceeds 32.
void checkPorts(daqkit::IDeviceInfo& device, const std::vector<int>& sizes,
                const std::vector<int>& caps) {
    if (caps.size() < sizes.size()) {
        rejectPorts(device, "\"digitalPortSize\" lists " + std::to_string(sizes.size()) +
                                " ports but \"digitalPortCap\" only " +
                                std::to_string(caps.size()) + " direction capabilities.");
    }
    for (std::size_t port = 0; port < sizes.size(); ++port) {
        if (sizes[port] < 1 || sizes[port] > maxPortLines) {
            rejectPorts(device, "\"digitalPortSize\" gives port " + std::to_string(port) + " " +
                                    std::to_string(sizes[port]) +
                                    " lines; a port has 1 to 32 lines.");
        }
    }
}

void addReadOnlyFlag(daqkit::IDigitalIOInfo& info, daqkit::IPropFactory& props, const char* name,
                     int id, bool value) {
    // The property is fully configured before it is handed to info.
    daqkit::IPropInfo* prop = props.createBoolProperty(name, id, value);
    props.setAttributeFlag(prop, true);
    props.setReadOnlyMode(prop, alwaysReadOnly);
    info.addPropInfo(prop);
}

}  // namespace

void fillDigitalIOCapabilities(daqkit::IDeviceInfo& device, daqkit::IDigitalIOInfo& info,
                               daqkit::IPropFactory& props) {
    mxDevice* record = getSystem()->getDevice(device.getId());
    bool32 simulated = 0;
    checkNIDAQmxError(loggedDAQmxGetDevIsSimulated(device.getId(), &simulated));
    record->isSimulated = simulated != 0;
    int32 category = 0;
    checkNIDAQmxError(loggedDAQmxGetDevProductCategory(record->name, &category));
    record->productCategory = category;

    DeviceSettings settings(device);
    // The sizes are checked with the capabilities, naming the port.
    std::vector<int> sizes;
    device.getIniIntList("digitalPortSize", sizes);
    const std::vector<int> caps = settings.wholeNumbers("digitalPortCap", {}, 1, maxPortCapability);
    checkPorts(device, sizes, caps);
    for (std::size_t port = 0; port < sizes.size(); ++port) {
        info.addPort(sizes[port], caps[port]);
    }

    addReadOnlyFlag(info, props, "HasCachedTask", hasCachedTaskId, false);
    addReadOnlyFlag(info, props, "IsSimulated", isSimulatedId, record->isSimulated);
}

}  // namespace nidaqmxadaptor
