#pragma once

namespace daqkit {

// One port named in a digital read or write request. Owned by the request's IDIOPortList, which
// alone deletes it (hence the protected destructor); used on the engine's thread.
class IDIOPort {
  public:
    // The engine's index of the port.
    virtual int getPortId() = 0;

  protected:
    ~IDIOPort() = default;
};

}  // namespace daqkit
