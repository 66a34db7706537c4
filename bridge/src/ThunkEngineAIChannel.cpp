#include "bridge/ThunkEngineAIChannel.h"

namespace daqkitthunk {

namespace {
constexpr int couplingBoth = 3;
}

ThunkEngineAIChannel::ThunkEngineAIChannel(int position, int capability, IAcqEngine* engine,
                                           IAcqChildContainer* channels)
    : ThunkEngineChild(position, engine, channels), coupling(capability) {}

int ThunkEngineAIChannel::getHwChannel() {
    return longMember(u"hwchannel");
}

daqkit::Range ThunkEngineAIChannel::getInputRange() {
    return rangeMember(u"inputrange");
}

void ThunkEngineAIChannel::setInputRange(daqkit::Range range) {
    putRangeMember(u"inputrange", range);
}

daqkit::Range ThunkEngineAIChannel::getUnitsRange() {
    return rangeMember(u"unitsrange");
}

void ThunkEngineAIChannel::setUnitsRange(daqkit::Range range) {
    putRangeMember(u"unitsrange", range);
}

daqkit::Range ThunkEngineAIChannel::getSensorRange() {
    return rangeMember(u"sensorrange");
}

void ThunkEngineAIChannel::setSensorRange(daqkit::Range range) {
    putRangeMember(u"sensorrange", range);
}

int ThunkEngineAIChannel::getCoupling() {
    return coupling == couplingBoth ? longMember(u"Coupling") : coupling;
}

}  // namespace daqkitthunk
