/*
 * Prints the driver's description and version, then one line per device, and turns an adaptor
 * exception into a message and return code 1.
 */
#include "DeviceReport.h"

#include <cstdio>

#include "kit/AdaptorException.h"
#include "nidaqmx/mxSystem.h"

namespace daqfront {

int printDevices() {
    try {
        const nidaqmxadaptor::mxSystem* system = nidaqmxadaptor::getSystem();
        std::printf("\nNI-DAQmx: %s, version %s\n", system->getDriverDescription().c_str(),
                    system->getDriverVersion().c_str());
        for (const nidaqmxadaptor::mxDevice* device : system->getDevices()) {
            // Names are padded to ten characters to align the product types; a longer name is
            // printed whole and shifts its line.
            std::printf("  %-10s %s\n", device->name, device->productType);
        }
        return 0;
    } catch (const daqkit::AdaptorException& e) {
        std::printf("daqfront: the devices cannot be listed: %s (%s)\n", e.getMessage().c_str(),
                    e.getId().c_str());
        return 1;
    }
}

}  // namespace daqfront
