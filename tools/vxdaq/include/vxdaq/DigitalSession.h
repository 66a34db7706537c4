// The lines of one `vxdaq dio` run: one digital I/O object of the engine on which reads and
// writes follow each other, so that a write can be read back on the lines it is wired to. A
// line is added once, with the direction of its first use; a later write turns it to output.
//
// Thread-safety: one thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/DigitalIO.h"
#include "vxdaq/DigitalLines.h"

namespace vxdaq {

class DigitalSession {
  public:
    // EngineError when the device cannot be opened.
    DigitalSession(const std::string& adaptor, const std::string& device);

    // The lines' values as a number; EngineError or UsageError when refused.
    std::uint64_t read(const LineSelection& selection);
    // Writes, then answers what the lines read back.
    std::uint64_t write(const LineSelection& selection, std::uint64_t value);

  private:
    using Direction = daqengine::DigitalIO::Direction;

    std::vector<long> linesOf(const LineSelection& selection) const;
    std::vector<std::size_t> positions(const LineSelection& selection, Direction direction);
    std::uint64_t valueOf(const std::vector<std::size_t>& positions);

    daqengine::DigitalIO dio_;
    // (port, line) -> position in the object, and whether it is an output.
    std::map<std::pair<long, long>, std::pair<std::size_t, bool>> added_;
};

}  // namespace vxdaq
