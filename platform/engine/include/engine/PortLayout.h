// The ports a digital I/O device describes in its "daqhwinfo": their IDs ("portids"), the lines
// of each ("portlinemasks") and the directions each allows ("portdirections": 0 input only,
// 1 output only, 2 either). A device that does not describe its ports takes any port with lines
// 0 to 31; one whose "portids" is empty has no ports.
//
// A plain value read once from the description; one thread at a time.
#pragma once

#include <vector>

#include "engine/PropContainer.h"

namespace daqengine {

class PortLayout {
  public:
    explicit PortLayout(const PropContainer* info);

    // Throws EngineError saying why the port cannot hold that line in that direction.
    void checkLine(long port, long line, bool output) const;

  private:
    bool listed_;
    std::vector<double> ids_;
    std::vector<double> masks_;
    std::vector<double> directions_;
};

}  // namespace daqengine
