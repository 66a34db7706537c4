// The pins of a standard parallel port's 25-pin connector that its three registers reach: data
// pins 2 to 9 (data register bits 0 to 7), the status inputs 15, 13, 12, 10 and 11 (status
// bits 3 to 7) and the control pins 1, 14, 16 and 17 (control bits 0 to 3). The port hardware
// inverts status bit 7 and control bits 0, 1 and 3 between register and pin.
#pragma once

#include <optional>
#include <string_view>

namespace winio {

enum class PortRegister { Data = 0, Status = 1, Control = 2 };

struct Pin {
    std::string_view name;
    PortRegister reg;
    int bit;
    bool inverted;
};

// The pin of that name ("Pin15"), if the registers reach it.
std::optional<Pin> findPin(std::string_view name);

}  // namespace winio
