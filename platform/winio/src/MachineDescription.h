// What a simulated machine is made of: the LPT base addresses its BIOS data area lists, its
// parallel ports with their external wiring, and the start failures it is to show. Made from
// the JSON description of the README, or the default machine (LPT1 at 0x378).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ParallelPins.h"

namespace winio {

// A wire of a loopback plug: a data pin driving a status or control pin.
struct Wire {
    int dataBit;
    Pin to;
};

struct PortDescription {
    std::uint16_t base = 0;
    bool present = true;               // false: the address is listed but nothing answers there
    int directionBit = 5;              // the control bit that turns the data port into an input
    std::uint8_t control = 0x00;       // the control register at power-up
    std::uint8_t status = 0x7F;        // status bits 3 to 7 as the unwired pins make them read
    std::uint8_t externalData = 0xFF;  // what the outside drives on the data pins
    std::vector<Wire> loopback;
};

struct StartFailures {
    int code = 0;         // 0: none
    long long count = 0;  // starts that fail; negative: every start
};

struct MachineDescription {
    std::array<std::uint16_t, 3> lpt{0x378, 0, 0};
    std::vector<PortDescription> ports;  // one per distinct base, slots' ports included
    StartFailures startFailures;
};

MachineDescription defaultMachine();
// Throws std::invalid_argument naming what is wrong.
MachineDescription parseMachineDescription(std::string_view json);

}  // namespace winio
