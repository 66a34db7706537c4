// The devices an adaptor sees, all with IDs of one kind (string or numeric). Owns its device
// infos; kept by the bridge's adaptor object for its life. Used on the engine's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge/ThunkDeviceInfo.h"
#include "kit/IHardwareInfo.h"

namespace daqkitthunk {

class ThunkHardwareInfo : public daqkit::IHardwareInfo {
  public:
    explicit ThunkHardwareInfo(std::string adaptor, bool numericIds = false);
    ~ThunkHardwareInfo() override;

    const std::string& getAdaptorName() override { return adaptorName; }
    // EngineException 8 on a hardware info of numeric IDs.
    daqkit::IDeviceInfo* createDeviceInfo(const char* deviceId) override;
    // Takes the device (a device info of this bridge); EngineException 10 when its ID kind
    // differs from this hardware info's, and the device is then discarded.
    void addDeviceInfo(daqkit::IDeviceInfo* device) override;

    // The first device, in the order added, whose ID begins with text (case ignored); null when
    // none does or text is empty.
    ThunkDeviceInfo* findDeviceInfo(const char* text) const;
    const std::vector<std::unique_ptr<ThunkDeviceInfo>>& getDevices() const { return devices; }

  private:
    std::string adaptorName;
    bool numeric;
    std::vector<std::unique_ptr<ThunkDeviceInfo>> devices;
};

}  // namespace daqkitthunk
