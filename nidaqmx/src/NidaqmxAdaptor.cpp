/*
 * Connects the engine to NI-DAQmx hardware: it reports the devices found, describes their
 * subsystems and creates the objects that run them. fillHardwareInfo walks the system's device
 * records, and addDevice turns each one into engine device info, with the subsystems taken from
 * flags in the INI file. The create methods look up a record by device ID and hand it to the new
 * object. getAdaptor supplies one shared instance.
 */
#include "nidaqmx/NidaqmxAdaptor.h"

#include <cstring>
#include <utility>
#include <vector>

#include "kit/ISubsystemInfo.h"
#include "nidaqmx/AnalogOutputCapabilities.h"
#include "nidaqmx/DigitalIOCapabilities.h"
#include "nidaqmx/NidaqmxAnalogInput.h"
#include "nidaqmx/NidaqmxAnalogOutput.h"
#include "nidaqmx/NidaqmxDigitalIO.h"
#include "nidaqmx/mxSystem.h"

namespace nidaqmxadaptor {

namespace {

// The INI keys that give a device its subsystems, with the subsystem type each one adds.
struct SubsystemKey {
    const char* key;
    int subsystemType;
};
constexpr SubsystemKey subsystemKeys[] = {
    {"hasAnalogInput", 1}, {"hasAnalogOutput", 2}, {"hasDigitalIO", 3}};

constexpr const char* oemSuffix = " (OEM)";

}  // namespace

NidaqmxAdaptor::NidaqmxAdaptor() : log("dat", true, false, bravlog::LoggingMode::file) {}

void NidaqmxAdaptor::initialize() {}

void NidaqmxAdaptor::shutdown() {}

void NidaqmxAdaptor::fillHardwareInfo(daqkit::IHardwareInfo& hwInfo) {
    for (const mxDevice* record : getSystem()->getDevices()) {
        addDevice(hwInfo, *record);
    }
}

void NidaqmxAdaptor::addDevice(daqkit::IHardwareInfo& hwInfo, const mxDevice& record) {
    daqkit::IDeviceInfo* device = hwInfo.createDeviceInfo(record.name);
    char productType[mxDevice::textSize];
    // Same size as the record's text, which is always terminated.
    std::memcpy(productType, record.productType, sizeof productType);
    productType[sizeof productType - 1] = '\0';
    // The product type is both the name users see and the device's section of the INI file.
    device->setName(productType);
    bool recognized = device->hasIniSection();
    // The shorter name is tried only when the full one has no section. The suffix begins with its
    // blank, so "X (OEM)" is cut to exactly "X" before the second lookup.
    if (char* oem = std::strstr(productType, oemSuffix); !recognized && oem != nullptr) {
        *oem = '\0';
        device->setIniSection(productType);
        recognized = device->hasIniSection();
    }
    // An unrecognized device is still reported below, merely marked as such.
    device->setRecognized(recognized);
    // A missing key counts as false. With hasAnalogInput and hasDigitalIO set, the device gets the
    // subsystem types 1 and 3.
    for (const SubsystemKey& subsystem : subsystemKeys) {
        if (device->getIniBool(subsystem.key, false)) {
            device->addSubsystemInfo(device->createSubsystemInfo(subsystem.subsystemType));
        }
    }
    hwInfo.addDeviceInfo(device);
}

void NidaqmxAdaptor::fillAnalogOutputInfo(daqkit::IDeviceInfo& device,
                                          daqkit::IAnalogOutputInfo& info,
                                          daqkit::IPropFactory& factory) {
    // The namespace is needed: inside the class the bare name finds this method itself, which
    // would call itself without end.
    nidaqmxadaptor::fillAnalogOutputInfo(device, info, factory);
}

void NidaqmxAdaptor::fillDigitalIOInfo(daqkit::IDeviceInfo& device, daqkit::IDigitalIOInfo& info,
                                       daqkit::IPropFactory& props) {
    fillDigitalIOCapabilities(device, info, props);
}

daqkit::IAnalogInput* NidaqmxAdaptor::createAnalogInput(daqkit::IEngineAnalogInput* engine,
                                                        daqkit::IDeviceInfo* device,
                                                        daqkit::IAnalogInputInfo*) {
    return new NidaqmxAnalogInput(engine, getSystem()->getDevice(device->getId()));
}

daqkit::IAnalogOutput* NidaqmxAdaptor::createAnalogOutput(daqkit::IEngineAnalogOutput* engine,
                                                          daqkit::IDeviceInfo* device,
                                                          daqkit::IAnalogOutputInfo*) {
    std::vector<double> maxRates = maxAOSampleRates(*device);
    return new NidaqmxAnalogOutput(engine, getSystem()->getDevice(device->getId()),
                                   std::move(maxRates));
}

daqkit::IDigitalIO* NidaqmxAdaptor::createDigitalIO(daqkit::IEngineDigitalIO* engine,
                                                    daqkit::IDeviceInfo* device,
                                                    daqkit::IDigitalIOInfo*) {
    return new NidaqmxDigitalIO(engine, getSystem()->getDevice(device->getId()));
}

// The first call creates the instance, and the language guarantees that this happens once even if
// several threads arrive together.
NidaqmxAdaptor* getAdaptor() {
    // Deliberately never deleted: background threads and the process's last NI-DAQmx calls may
    // log until the very end.
    static NidaqmxAdaptor* const instance = new NidaqmxAdaptor();
    return instance;
}

// Compares the first seven characters, so "USB-6008" matches and "USB-6210" does not.
bool isUSB600Family(const char* productType) {
    return std::strncmp(productType, "USB-600", 7) == 0;
}

}  // namespace nidaqmxadaptor
