// What the analog device objects share when they open: the adaptor's fill of a subsystem's
// description, made once per device, and the driver's identity in the object's "daqhwinfo".
// Engine's thread.
#pragma once

#include <string_view>

#include "OrvandelModule.h"
#include "com/ComBstr.h"
#include "com/ComVariant.h"
#include "engine/EngineInterfaces.h"

namespace daqkitthunk {

// Runs fill unless the description is complete. A fill that fails leaves the description as it
// was before, so that the next opening starts afresh instead of adding to what this one added.
template <class Info, class Fill>
void fillOnce(Info& info, Fill&& fill) {
    if (info.isComplete()) return;
    try {
        fill();
    } catch (...) {
        info = Info();
        throw;
    }
    info.setComplete();
}

// "adaptorname", and the subsystem's "vendordriverdescription" and "vendordriverversion".
template <class Subsystem>
void publishDriver(IPropContainer* hardwareInfo, Subsystem& subsystem) {
    constexpr int length = 200;
    const auto put = [&](const char16_t* member, CComVariant value) {
        hardwareInfo->put_MemberValue(CComBSTR(member), &value);
    };
    put(u"adaptorname", std::u16string_view(adaptorName()));
    char text[length] = {};
    subsystem.getVendorDriverDescription(text, length);
    put(u"vendordriverdescription", text);
    subsystem.getVendorDriverVersion(text, length);
    put(u"vendordriverversion", text);
}

}  // namespace daqkitthunk
