// The ports named in one digital read or write request, in request order: one ThunkDIOPort per
// engine port number. Made by the digital I/O device object for one request and gone with it;
// engine's thread.
#pragma once

#include <memory>
#include <vector>

#include "bridge/ThunkDIOPort.h"
#include "engine/EngineInterfaces.h"
#include "kit/IDIOPortList.h"

namespace daqkitthunk {

class ThunkDIOPortList : public daqkit::IDIOPortList {
  public:
    // count numbers at portNumbers, each port whole; count > 0 without numbers is an
    // AdaptorException.
    ThunkDIOPortList(LONG count, const LONG* portNumbers);
    // The same, with the lines a write drives on each port (IDIOPort::getOutputLines).
    ThunkDIOPortList(LONG count, const LONG* portNumbers, const std::uint32_t* outputLines);

    const std::vector<daqkit::IDIOPort*>& getPorts() override { return ports; }
    int getNumberOfPorts() override { return static_cast<int>(ports.size()); }

  private:
    std::vector<std::unique_ptr<ThunkDIOPort>> owned;
    std::vector<daqkit::IDIOPort*> ports;
};

}  // namespace daqkitthunk
