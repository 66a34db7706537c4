/*
 * Grants a task its resources in two passes, first a check over all of them and then the
 * recording, so a refusal leaves holders_ as it was.
 */
#include "Reservations.h"

#include <algorithm>
#include <bit>

#include "DaqError.h"

namespace daqmxsim {

namespace {

// Lines of 0 become the full mask, so a resource held whole overlaps a hold of any line.
std::uint32_t linesOf(const Resource& r) {
    return r.lines != 0 ? r.lines : ~std::uint32_t{0};
}

// The lowest shared line is the one named: shared bits 0b1100 give line2.
[[noreturn]] void refuse(const Resource& r, std::uint32_t shared) {
    DaqError e(r.route ? DAQmxErrorResourcesInUseForRoute : DAQmxErrorResourceReserved);
    if (r.route)
        e.hint("Terminal: " + r.name);
    else if (r.lines != 0)
        e.hint("Resource: " + r.name + "/line" + std::to_string(std::countr_zero(shared)));
    else
        e.hint("Resource: " + r.name);
    throw e;
}

}  // namespace

void Reservations::reserve(uint32_t owner, const std::vector<Resource>& resources) {
    for (const auto& r : resources) {
        const auto it = holders_.find(r.name);
        if (it == holders_.end()) continue;
        // Two tasks clash only on a shared line used in the same direction; one reading and one
        // driving it may coexist.
        for (const Hold& hold : it->second)
            if (hold.owner != owner && hold.read == r.read && (hold.lines & linesOf(r)) != 0)
                refuse(r, hold.lines & linesOf(r));
    }
    for (const auto& r : resources) {
        auto it = holders_.find(r.name);
        if (it == holders_.end()) it = holders_.emplace(r.name, std::vector<Hold>{}).first;
        auto& holds = it->second;
        const auto own = std::find_if(holds.begin(), holds.end(),
                                      [&](const Hold& hold) { return hold.owner == owner; });
        if (own != holds.end())
            own->lines |= linesOf(r);
        else
            holds.push_back({owner, linesOf(r), r.read});
    }
}

void Reservations::release(uint32_t owner) {
    for (auto& [name, holds] : holders_)
        std::erase_if(holds, [&](const Hold& hold) { return hold.owner == owner; });
}

}  // namespace daqmxsim
