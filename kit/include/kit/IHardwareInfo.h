#pragma once

#include <string>

namespace daqkit {

class IDeviceInfo;

// The devices an adaptor sees; all of one ID kind, string or numeric. Made and kept by the
// bridge, filled by the adaptor's fillHardwareInfo on the engine's thread.
class IHardwareInfo {
  public:
    virtual const std::string& getAdaptorName() = 0;
    // IDs longer than 99 characters are cut. EngineException 8 on a hardware info of numeric IDs.
    virtual IDeviceInfo* createDeviceInfo(const char* deviceId) = 0;
    // Takes the device. EngineException 10 when its ID kind differs from this hardware info's.
    virtual void addDeviceInfo(IDeviceInfo* device) = 0;
    virtual ~IHardwareInfo() = default;
};

}  // namespace daqkit
