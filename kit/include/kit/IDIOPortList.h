#pragma once

#include <vector>

namespace daqkit {

class IDIOPort;

// The ports named in one digital read or write request, in request order. Lives for that one
// request, on the engine's thread.
class IDIOPortList {
  public:
    virtual ~IDIOPortList() = default;
    virtual const std::vector<IDIOPort*>& getPorts() = 0;
    virtual int getNumberOfPorts() = 0;
};

}  // namespace daqkit
