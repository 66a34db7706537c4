#include "kit/IAOChannel.h"

namespace daqkit {

IAOChannel::IAOChannel(IEngineAOChannel* engineChannel) : engineChannel(engineChannel) {}

IAOChannel::~IAOChannel() = default;

}  // namespace daqkit
