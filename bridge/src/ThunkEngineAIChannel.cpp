/*
 * Gives typed access to an analog input channel's engine members, using the read and write helpers
 * of its base class; only the coupling capability is held locally.
 */
#include "bridge/ThunkEngineAIChannel.h"

namespace daqkitthunk {

namespace {
constexpr int couplingBoth = 3;
}

ThunkEngineAIChannel::ThunkEngineAIChannel(int position, int capability, IAcqEngine* engine,
                                           IAcqChildContainer* channels)
    : ThunkEngineAnalogChannel(position, engine, channels), coupling(capability) {}

daqkit::Range ThunkEngineAIChannel::getInputRange() {
    return rangeMember(u"inputrange");
}

void ThunkEngineAIChannel::setInputRange(daqkit::Range range) {
    putRangeMember(u"inputrange", range);
}

daqkit::Range ThunkEngineAIChannel::getSensorRange() {
    return rangeMember(u"sensorrange");
}

void ThunkEngineAIChannel::setSensorRange(daqkit::Range range) {
    putRangeMember(u"sensorrange", range);
}

// A capability of 3 means the user can choose, so the current choice is read from the engine.
// Otherwise the fixed capability is itself the answer.
int ThunkEngineAIChannel::getCoupling() {
    return coupling == couplingBoth ? longMember(u"Coupling") : coupling;
}

}  // namespace daqkitthunk
