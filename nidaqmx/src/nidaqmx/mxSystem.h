#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nidaqmx/LoggedDAQmx.h"
#include "nidaqmx/mxDevice.h"
#include "win32/Library.h"

namespace nidaqmxadaptor {

// The adaptor's view of the NI-DAQmx installation: one record per usable device, in the order
// the driver lists them, and the optional custom-channel plug-in. The devices are enumerated once,
// when the object is made, and never refreshed. Made on the engine's thread; afterwards only read,
// from any thread.
class mxSystem {
  public:
    // Enumerates the devices, then loads the plug-in. Throws the translated NI-DAQmx error when
    // the enumeration fails.
    static std::unique_ptr<mxSystem> create();

    mxSystem(const mxSystem&) = delete;
    mxSystem& operator=(const mxSystem&) = delete;

    std::vector<mxDevice*> getDevices() const;
    // The record named exactly `name`; "Could not locate device" when there is none.
    mxDevice* getDevice(const char* name) const;
    std::string getDriverDescription() const;
    // "major.minor" of the installed NI-DAQmx.
    std::string getDriverVersion() const;
    // The plug-in's "AddCustomAIChannel", or null when no complete plug-in is loaded.
    CustomAIChannelEntry getCustomChannelEntry() const { return customChannelEntry; }

  private:
    mxSystem() = default;

    void updateDeviceInfo();
    void addDevice(const char* name);
    void loadCustomChannelPlugin();

    std::vector<std::unique_ptr<mxDevice>> devices;
    win32::Library pluginModule;
    CustomAIChannelEntry customChannelEntry = nullptr;
};

// The process-wide system object, made and enumerated by the first call. When that fails nothing
// is kept and the next call enumerates again. Never destroyed while the process runs, so the
// plug-in stays loaded.
mxSystem* getSystem();

}  // namespace nidaqmxadaptor
