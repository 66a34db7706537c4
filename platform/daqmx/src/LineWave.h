// A digital line of a device as a counter or trigger sees it: the edges the line's writes have
// made (the device keeps the latest few thousand of each line). Refers to the device's record,
// so it serves for one driver call, under the driver's lock.
#pragma once

#include <deque>

#include "Device.h"
#include "DigitalWave.h"

namespace daqmxsim {

class LineWave : public DigitalWave {
  public:
    LineWave(const Device& device, int port, int line) : edges_(device.lineEdges(port, line)) {}

    uint64_t edgesUpTo(int64_t time, bool rising) const override;
    std::optional<int64_t> edgeTime(uint64_t n, bool rising) const override;

  private:
    const std::deque<LineEdge>& edges_;
};

}  // namespace daqmxsim
