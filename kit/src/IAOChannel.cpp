/*
 * Keeps the engine channel that an analog output channel is constructed with.
 */
#include "kit/IAOChannel.h"

namespace daqkit {

IAOChannel::IAOChannel(IEngineAOChannel* channel) : engineChannel(channel) {}

IAOChannel::~IAOChannel() = default;

}  // namespace daqkit
