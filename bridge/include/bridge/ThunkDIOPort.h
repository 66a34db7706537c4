// One port named in a digital read or write request: the engine's port number. Owned by the
// request's port list; engine's thread.
#pragma once

#include "kit/IDIOPort.h"

namespace daqkitthunk {

class ThunkDIOPort : public daqkit::IDIOPort {
  public:
    ThunkDIOPort(int engineIndex, std::uint32_t lines) : portId(engineIndex), outputLines(lines) {}
    virtual ~ThunkDIOPort() = default;

    int getPortId() override { return portId; }
    std::uint32_t getOutputLines() override { return outputLines; }

  private:
    int portId;
    std::uint32_t outputLines;
};

}  // namespace daqkitthunk
