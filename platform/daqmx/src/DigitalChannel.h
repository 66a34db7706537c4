// A digital channel of a task: its lines on the first port they are on, and, for one channel
// over a list of lines of several ports, the runs of lines on the ports after it. A channel's
// value keeps the first port's lines where the port has them and packs each later run right
// after the bits before it, so that port1 and port2 of eight lines read as one 16-bit value.
// A value type, kept by its task under the driver's lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace daqmxsim {

struct PortLines {
    int port = 0;
    uint32_t mask = 0;  // adjacent lines of the port
    int shift = 0;      // where the lowest of them goes in the channel's value
};

struct DigitalChannel {
    std::string physical;
    std::string name;
    int port = 0;
    uint32_t mask = 0;
    std::vector<PortLines> more;
    // The value's bit of each line in the order a list gave them; empty: lowest first.
    std::vector<uint32_t> listed;

    // Every run of lines, the first port's as it is (shift 0), then the others.
    std::vector<PortLines> parts() const;
    int lineCount() const;
    // Takes in the lines of a list entry (adjacent lines of one port) after those it has, in
    // the list's order.
    void append(int entryPort, uint32_t entryMask);
    // The channel's value from the value a run's port has.
    static uint32_t valueOf(const PortLines& part, uint32_t portValue);
    // What a run's port gets of the channel's value: its lines, where the port has them.
    static uint32_t portValueOf(const PortLines& part, uint32_t value);
    // Each line's bit in the channel's value, in the channel's line order.
    std::vector<uint32_t> lineBits() const;
};

}  // namespace daqmxsim
