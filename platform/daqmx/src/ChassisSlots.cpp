/*
 * Gives each device whose description names a chassis a slot in it, and throws with the JSON path
 * of the entry that does not fit. Devices and descriptions are paired by index, so both lists must
 * keep the same order.
 */
#include "ChassisSlots.h"

#include <map>
#include <set>

#include "DaqError.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

DaqError badPlacement(size_t index, const char* key, const std::string& why) {
    return DaqError(DAQmxErrorInvalidAttributeValue)
        .hint("JSON Path: /devices/" + std::to_string(index) + "/" + key)
        .hint("System description: " + why);
}

const Device& chassisOf(const std::vector<std::unique_ptr<Device>>& devices, size_t index,
                        const std::string& name) {
    const Device& module = *devices[index];
    // Also rules out a chassis that names itself.
    if (module.model().category == DAQmx_Val_CompactDAQChassis)
        throw badPlacement(index, "chassis", "chassis " + module.name() + " cannot sit in one");
    for (const auto& d : devices)
        if (sameName(d->name(), name) && d->model().category == DAQmx_Val_CompactDAQChassis)
            return *d;
    throw badPlacement(index, "chassis",
                       "\"" + name + "\", the chassis of " + module.name() +
                           ", is no CompactDAQ chassis of the system");
}

}  // namespace

void placeModules(std::vector<std::unique_ptr<Device>>& devices, const SystemDescription& system) {
    // Keyed by the device rather than the name text, so all spellings that sameName accepts share
    // one set of slots.
    std::map<const Device*, std::set<uInt32>> taken;
    // Named slots first, so that a module without one never takes a slot another names.
    for (bool named : {true, false})
        for (size_t i = 0; i < system.devices.size(); ++i) {
            const DeviceDescription& d = system.devices[i];
            if (d.chassis.empty() && d.slot != 0)
                throw badPlacement(i, "slot", d.name + " has a slot but no chassis");
            // Each pass skips the other's modules. If A names slot 2 while B and C name none, A
            // takes 2 first, then B gets 1 and C gets 3.
            if (d.chassis.empty() || (d.slot != 0) != named) continue;
            const Device& chassis = chassisOf(devices, i, d.chassis);
            auto& slots = taken[&chassis];
            uInt32 slot = d.slot;
            if (!named)
                for (slot = 1; slots.count(slot);) ++slot;
            // With slots 1 to 14 taken, the search above stops at 15 and ends here.
            if (slot > kChassisSlots)
                throw badPlacement(i, "chassis", "chassis " + chassis.name() + " has no slot left");
            // The insert both claims the slot and detects a clash, which can only happen in the
            // named pass, since the search picks a free slot.
            if (!slots.insert(slot).second)
                throw badPlacement(i, "slot",
                                   "slot " + std::to_string(slot) + " of chassis " +
                                       chassis.name() + " holds another module");
            devices[i]->placeIn(chassis.name(), slot);
        }
}

}  // namespace daqmxsim
