/*
 * Looks up connector pins by name in a fixed table that ties a pin to its register, its bit there
 * and whether the hardware inverts it.
 */
#include "ParallelPins.h"

#include <array>

namespace winio {
namespace {

constexpr std::array<Pin, 17> kPins{{
    {"Pin2", PortRegister::Data, 0, false},
    {"Pin3", PortRegister::Data, 1, false},
    {"Pin4", PortRegister::Data, 2, false},
    {"Pin5", PortRegister::Data, 3, false},
    {"Pin6", PortRegister::Data, 4, false},
    {"Pin7", PortRegister::Data, 5, false},
    {"Pin8", PortRegister::Data, 6, false},
    {"Pin9", PortRegister::Data, 7, false},
    {"Pin15", PortRegister::Status, 3, false},
    {"Pin13", PortRegister::Status, 4, false},
    {"Pin12", PortRegister::Status, 5, false},
    {"Pin10", PortRegister::Status, 6, false},
    {"Pin11", PortRegister::Status, 7, true},
    {"Pin1", PortRegister::Control, 0, true},
    {"Pin14", PortRegister::Control, 1, true},
    {"Pin16", PortRegister::Control, 2, false},
    {"Pin17", PortRegister::Control, 3, true},
}};

}  // namespace

// Names must match exactly, case included: "pin15" gives nullopt. The returned copy's name points
// at a string literal, so it stays valid after the call.
std::optional<Pin> findPin(std::string_view name) {
    for (const auto& pin : kPins)
        if (pin.name == name) return pin;
    return std::nullopt;
}

}  // namespace winio
