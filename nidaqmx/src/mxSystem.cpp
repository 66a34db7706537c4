/*
 * Enumerates the driver's devices and loads an optional plug-in that supplies an entry for custom
 * channels. getSystem() builds the shared object on first use through create(), which fills the
 * device list and then tries the plug-in. Lookups afterwards work on that stored list and do not
 * ask the driver again. A driver error during enumeration stops the creation, while a plug-in that
 * cannot be loaded does not.
 */
#include "nidaqmx/mxSystem.h"

#include <cstring>
#include <new>

#include "kit/AdaptorException.h"
#include "nidaqmx/AdaptorModule.h"
#include "nidaqmx/NIDAQmxError.h"
#include "nidaqmx/NidaqmxAdaptor.h"
#include "win32/ErrorMode.h"

namespace nidaqmxadaptor {

namespace {

constexpr uInt32 deviceListSize = 1000;
constexpr uInt32 productTypeQuerySize = 1000;
constexpr const char* pluginFileName = "orvandel_custom_channel.so";
constexpr const char* pluginEntryName = "AddCustomAIChannel";

// Splits the driver's comma-separated device list; blanks after a comma are not part of a name.
std::vector<std::string> splitDeviceList(const char* list) {
    std::vector<std::string> names;
    const char* cursor = list;
    while (true) {
        const char* comma = std::strchr(cursor, ',');
        // The last name has no comma after it and runs to the end of the text. "Dev1, Dev2" gives
        // a length of 4 both times, as the blank is skipped before the second round.
        const std::size_t length = comma != nullptr ? comma - cursor : std::strlen(cursor);
        // An empty list, or two commas in a row, adds no name.
        if (length > 0) {
            names.emplace_back(cursor, length);
        }
        if (comma == nullptr) {
            return names;
        }
        cursor = comma + 1;
        while (*cursor == ' ') {
            ++cursor;
        }
    }
}

bool isCompactDAQPart(int32 category) {
    return category == DAQmx_Val_CompactDAQChassis || category == DAQmx_Val_CSeriesModule;
}

}  // namespace

std::unique_ptr<mxSystem> mxSystem::create() {
    // Held by a unique_ptr from the start, so that an exception in either step below frees the
    // object.
    std::unique_ptr<mxSystem> system(new mxSystem());
    system->updateDeviceInfo();
    system->loadCustomChannelPlugin();
    return system;
}

// The pointers stay owned by this object. Each device has its own allocation, so a growing devices
// vector does not move it.
std::vector<mxDevice*> mxSystem::getDevices() const {
    std::vector<mxDevice*> list;
    list.reserve(devices.size());
    for (const auto& device : devices) {
        list.push_back(device.get());
    }
    return list;
}

mxDevice* mxSystem::getDevice(const char* name) const {
    for (const auto& device : devices) {
        // The match is exact and case-sensitive. A null name matches nothing and ends in the
        // exception below, as an unknown name does.
        if (name != nullptr && std::strcmp(device->name, name) == 0) {
            return device.get();
        }
    }
    throw daqkit::AdaptorException("daq:nidaqmx:invaliddevice", "Could not locate device");
}

std::string mxSystem::getDriverDescription() const {
    return "National Instruments NIDAQmx driver";
}

std::string mxSystem::getDriverVersion() const {
    uInt32 major = 0;
    uInt32 minor = 0;
    checkNIDAQmxError(loggedDAQmxGetSysNIDAQMajorVersion(&major));
    checkNIDAQmxError(loggedDAQmxGetSysNIDAQMinorVersion(&minor));
    // The parts are joined without padding: major 9 and minor 5 give "9.5".
    return std::to_string(major) + "." + std::to_string(minor);
}

// Appends to devices without emptying it first; create() runs it once per object.
void mxSystem::updateDeviceInfo() {
    char list[deviceListSize] = {};
    checkNIDAQmxError(loggedDAQmxGetSysDevNames(list, deviceListSize));
    for (const std::string& name : splitDeviceList(list)) {
        char productType[productTypeQuerySize] = {};
        checkNIDAQmxError(
            loggedDAQmxGetDevProductType(name.c_str(), productType, productTypeQuerySize));
        int32 category = 0;
        checkNIDAQmxError(loggedDAQmxGetDevProductCategory(name.c_str(), &category));
        // Chassis and C Series modules are logged but not listed, so getDevice() does not find
        // them either.
        if (isCompactDAQPart(category)) {
            debugLog().writeString("mxSystem::updateDeviceInfo - skipping: %s - %s", name.c_str(),
                                   productType);
            continue;
        }
        debugLog().writeString("mxSystem::updateDeviceInfo - adding: %s - %s", name.c_str(),
                               productType);
        addDevice(name.c_str());
    }
}

void mxSystem::addDevice(const char* name) {
    char productType[mxDevice::textSize] = {};
    checkNIDAQmxError(loggedDAQmxGetDevProductType(name, productType, mxDevice::textSize));
    devices.push_back(std::make_unique<mxDevice>(name, productType));
}

// A missing plug-in, or one without the entry point, is no error: channels are then made by the
// driver itself.
void mxSystem::loadCustomChannelPlugin() {
    const std::string folder = adaptorModuleFolder();
    if (folder.empty()) {
        return;
    }
    win32::Library library;
    {
        // The quiet mode covers just the load and ends with this block, so the rest of the process
        // keeps its own error mode.
        const win32::ScopedErrorMode quiet(win32::SEM_NOOPENFILEERRORBOX);
        library = win32::LoadLibrary(folder + pluginFileName);
    }
    if (!library) {
        return;
    }
    void* entry = win32::GetProcAddress(library, pluginEntryName);
    if (entry == nullptr) {
        return;
    }
    customChannelEntry = reinterpret_cast<CustomAIChannelEntry>(entry);
    // The library is kept together with the entry, because the function's address is usable only
    // while the plug-in stays loaded.
    pluginModule = std::move(library);
}

mxSystem* getSystem() {
    // A function-local static is not initialised when its initialiser throws: the next call
    // then enumerates again. Never deleted (see the header).
    static mxSystem* const system = [] {
        try {
            // release() gives up ownership only once create() has succeeded; until then a failure
            // cleans up after itself.
            return mxSystem::create().release();
        } catch (const std::bad_alloc&) {
            // Only lack of memory is translated here. Driver errors from the enumeration pass
            // through unchanged.
            throw daqkit::AdaptorException("daq:nidaq:cantaccessroot",
                                           "Cannot Access NIDAQmx root object");
        }
    }();
    return system;
}

}  // namespace nidaqmxadaptor
