// One port named in a digital read or write request: the engine's port number. Owned by the
// request's port list; engine's thread.
#pragma once

#include "kit/IDIOPort.h"

namespace daqkitthunk {

class ThunkDIOPort : public daqkit::IDIOPort {
  public:
    explicit ThunkDIOPort(int engineIndex) : portId(engineIndex) {}
    virtual ~ThunkDIOPort() = default;

    int getPortId() override { return portId; }

  private:
    int portId;
};

}  // namespace daqkitthunk
