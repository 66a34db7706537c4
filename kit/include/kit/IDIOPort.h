#pragma once

#include <cstdint>

namespace daqkit {

// One port named in a digital read or write request. Owned by the request's IDIOPortList, which
// alone deletes it (hence the protected destructor); used on the engine's thread.
class IDIOPort {
  public:
    // The engine's index of the port.
    virtual int getPortId() = 0;
    // For a write: the lines of the port it drives, one bit per line, or wholePort. A port that
    // also holds input lines of the object is written over its output lines only, so that no
    // input line is driven. Reads ignore it.
    virtual std::uint32_t getOutputLines() = 0;

    static constexpr std::uint32_t wholePort = 0xFFFFFFFFu;

  protected:
    ~IDIOPort() = default;
};

}  // namespace daqkit
