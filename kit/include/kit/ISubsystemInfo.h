#pragma once

namespace daqkit {

// What one subsystem of a device can do; the base of the three kinds of subsystem information.
// Owned by the device info it was added to, which alone deletes it (hence the protected
// destructor). The adaptor sets values only during its fill, on the engine's thread; the bridge
// reads them afterwards.
class ISubsystemInfo {
  public:
    // 1 analog input, 2 analog output, 3 digital I/O.
    virtual int getSubsystemType() = 0;
    // 1 int8, 2 uint8, 3 int16, 4 uint16, 5 int32, 6 uint32, 7 float32, 8 float64.
    virtual void setNativeDataType(int typeCode) = 0;
    virtual int getNativeDataType() = 0;

  protected:
    ~ISubsystemInfo() = default;
};

}  // namespace daqkit
