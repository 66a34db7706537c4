// A digital I/O object: lines grouped in ports, read and written on request.
//
//   daqengine::DigitalIO dio("parallel", "LPT1");
//   dio.addLines({0, 1, 2, 3}, 0, daqengine::DigitalIO::Direction::Out);
//   dio.putValue({true, false, true, true});
//   auto bits = dio.getValue();
//
// Thread-safety: as DaqObject; reads and writes are serialised by the device lock, which also
// guards the values last written to each port and the lines' addresses.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/DaqObject.h"

namespace daqengine {

class DigitalIO : public DaqObject {
  public:
    enum class Direction { In = 0, Out = 1 };

    DigitalIO(const std::string& adaptorName, const std::string& deviceId);
    DigitalIO(std::shared_ptr<Adaptor> adaptor, const std::string& deviceId);

    // Adds the lines hwLines of port; checked against the device's "portids",
    // "portlinemasks" and "portdirections". Answers the position of the first.
    std::size_t addLines(const std::vector<long>& hwLines, long port, Direction direction);
    // The values of the lines at the positions given (every line when none are given).
    std::vector<bool> getValue(std::vector<std::size_t> lines = {});
    // Writes output lines; the other output lines of their ports keep what was last written.
    void putValue(const std::vector<bool>& values, std::vector<std::size_t> lines = {});

  private:
    struct LineAddress {
        LONG port;
        LONG bit;
        bool output;
    };
    void requireDio() const;
    LineAddress lookUp(std::size_t line) const;
    LineAddress address(std::size_t line);
    const std::vector<LineAddress>& allAddresses();
    std::vector<std::size_t> allLinesIfNone(std::vector<std::size_t> lines) const;
    std::vector<LONG> portsOf(const std::vector<LineAddress>& lines) const;
    ULONG outputMask(LONG port);

    std::map<LONG, ULONG> written_;
    // Every line's address as of the children's revision addressesRevision_: looking them up
    // by name for every call would cost more than the driver's read and write. No child at
    // revision 0, when none is cached.
    std::vector<LineAddress> addresses_;
    std::uint64_t addressesRevision_ = 0;
};

}  // namespace daqengine
