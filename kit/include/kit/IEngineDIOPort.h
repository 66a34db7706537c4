#pragma once

namespace daqkit {

// One port of an engine digital I/O object. Used on the engine's thread.
class IEngineDIOPort {
  public:
    virtual ~IEngineDIOPort() = default;
    // Member "hwchannel" of the engine child at this port's index.
    virtual int getHwChannel() = 0;
};

}  // namespace daqkit
