#include "Reservations.h"

#include "DaqError.h"

namespace daqmxsim {

void Reservations::reserve(uint32_t owner, const std::vector<Resource>& resources) {
    for (const auto& r : resources) {
        auto it = holders_.find({r.name, r.read});
        if (it == holders_.end() || it->second == owner) continue;
        DaqError e(r.route ? DAQmxErrorResourcesInUseForRoute : DAQmxErrorResourceReserved);
        if (r.route)
            e.hint("Terminal: " + r.name);
        else
            e.hint("Resource: " + r.name);
        throw e;
    }
    for (const auto& r : resources) holders_[{r.name, r.read}] = owner;
}

void Reservations::release(uint32_t owner) {
    for (auto it = holders_.begin(); it != holders_.end();)
        it = it->second == owner ? holders_.erase(it) : std::next(it);
}

}  // namespace daqmxsim
