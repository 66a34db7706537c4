#pragma once

#include "kit/ISubsystemInfo.h"

namespace daqkit {

class IPropInfo;

// What the digital I/O subsystem of a device can do. Same ownership and threads as
// ISubsystemInfo.
class IDigitalIOInfo : public ISubsystemInfo {
  public:
    virtual void addPort(int lineCount, int directionCaps) = 0;
    // Takes the description.
    virtual void addPropInfo(IPropInfo* prop) = 0;

  protected:
    ~IDigitalIOInfo() = default;
};

}  // namespace daqkit
