// Writes 0x5a to port 1 of Dev1 and reads port 2 back. On the demo system
// (share/daqstack/demo/system.json, through DAQMXSIM_SYSTEM) port 1 is wired to port 2.
//
//   vxdaq register && DAQMXSIM_SYSTEM=.../system.json ./digital
#include <cstdio>
#include <vector>

#include "engine/Engine.h"

int main() {
    using Direction = daqengine::DigitalIO::Direction;
    constexpr unsigned written = 0x5a;
    try {
        daqengine::DigitalIO dio("nidaqmx", "Dev1");
        const std::vector<long> lines = {0, 1, 2, 3, 4, 5, 6, 7};
        dio.addLines(lines, 1, Direction::Out);  // positions 0 to 7
        dio.addLines(lines, 2, Direction::In);   // positions 8 to 15
        std::vector<bool> bits(8);
        for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = (written >> i) & 1u;
        dio.putValue(bits, {0, 1, 2, 3, 4, 5, 6, 7});
        const std::vector<bool> read = dio.getValue({8, 9, 10, 11, 12, 13, 14, 15});
        unsigned value = 0;
        for (std::size_t i = 0; i < read.size(); ++i) value |= unsigned(read[i]) << i;
        std::printf("port1 0x%02x, port2 0x%02x\n", written, value);
        return value == written ? 0 : 2;
    } catch (const daqengine::EngineError& e) {
        std::fprintf(stderr, "digital: %s\n", e.what());
        return 1;
    }
}
