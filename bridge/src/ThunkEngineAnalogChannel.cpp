/*
 * Supplies the members that input and output channels share, the hardware channel number and the
 * units range, by passing member names to inherited helpers.
 */
#include "bridge/ThunkEngineAnalogChannel.h"

#include "kit/IEngineAIChannel.h"
#include "kit/IEngineAOChannel.h"

namespace daqkitthunk {

template <class Interface>
int ThunkEngineAnalogChannel<Interface>::getHwChannel() {
    return longMember(u"hwchannel");
}

template <class Interface>
daqkit::Range ThunkEngineAnalogChannel<Interface>::getUnitsRange() {
    return rangeMember(u"unitsrange");
}

template <class Interface>
void ThunkEngineAnalogChannel<Interface>::setUnitsRange(daqkit::Range range) {
    putRangeMember(u"unitsrange", range);
}

// Other channel interfaces would need their own line here to link.
template class ThunkEngineAnalogChannel<daqkit::IEngineAIChannel>;
template class ThunkEngineAnalogChannel<daqkit::IEngineAOChannel>;

}  // namespace daqkitthunk
