/*
 * Maps an analog output channel's range and default value onto named engine members through
 * inherited helpers, so no copy is kept here and each call goes to those helpers.
 */
#include "bridge/ThunkEngineAOChannel.h"

namespace daqkitthunk {

daqkit::Range ThunkEngineAOChannel::getOutputRange() {
    return rangeMember(u"outputrange");
}

void ThunkEngineAOChannel::setOutputRange(daqkit::Range range) {
    putRangeMember(u"outputrange", range);
}

double ThunkEngineAOChannel::getDefaultChannelValue() {
    return doubleMember(u"defaultchannelvalue");
}

void ThunkEngineAOChannel::setDefaultChannelValue(double value) {
    putMember(u"defaultchannelvalue", CComVariant(value));
}

}  // namespace daqkitthunk
