#pragma once

#include <cstdint>

#include "kit/IDIOPortList.h"

namespace daqkit {

// The digital I/O subsystem of one device, implemented by an adaptor and called by the bridge's
// digital I/O device object from open() to close(), only on the engine's thread; whatever an
// operation cannot do is thrown as AdaptorException.
class IDigitalIO {
  public:
    virtual ~IDigitalIO() = default;
    virtual void getVendorDriverDescription(char* buffer, int bufferSize) = 0;
    virtual void getVendorDriverVersion(char* buffer, int bufferSize) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    // direction 2 when any direction bit of the engine's request is set, else 1.
    virtual void setPortDirection(int port, int direction) = 0;
    virtual void hwLineChanged() = 0;
    virtual void addLine() = 0;
    virtual void deleteLine() = 0;
    // data holds one value per port of the list.
    virtual void readValues(IDIOPortList* ports, std::uint32_t* data) = 0;
    // data holds one value per port of the list.
    virtual void writeValues(IDIOPortList* ports, const std::uint32_t* data) = 0;
};

}  // namespace daqkit
