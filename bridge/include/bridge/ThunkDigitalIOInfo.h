// What the digital I/O subsystem of a device can do (its ports), and its publishing into the
// engine when a digital I/O object opens. Owned by the device info; used on the engine's thread.
#pragma once

#include <memory>
#include <vector>

#include "bridge/ThunkPropInfo.h"
#include "bridge/ThunkSubsystemInfo.h"
#include "engine/EngineInterfaces.h"
#include "kit/IDigitalIOInfo.h"

namespace daqkitthunk {

class ThunkDigitalIOInfo : public daqkit::IDigitalIOInfo, public ThunkSubsystemInfo {
  public:
    struct Port {
        int lineCount;
        int directionCaps;  // 1 input, 2 output, 3 lines configurable, 4 port configurable
    };

    ThunkDigitalIOInfo();
    ~ThunkDigitalIOInfo() override;

    int getSubsystemType() override { return 3; }
    void setNativeDataType(int typeCode) override { nativeDataType = typeCode; }
    int getNativeDataType() override { return nativeDataType; }
    void addPort(int lineCount, int directionCaps) override;
    void addPropInfo(daqkit::IPropInfo* prop) override;

    const std::vector<Port>& getPorts() const { return ports; }

    // Publishes the ports into the object's "daqhwinfo", the line property HwLine and the
    // described properties.
    void applyToEngine(IPropContainer* hardwareInfo, IPropContainer* device, IPropContainer* lines);

  private:
    int nativeDataType = 6;
    std::vector<Port> ports;
    std::vector<std::unique_ptr<ThunkPropInfo>> propInfos;
};

}  // namespace daqkitthunk
