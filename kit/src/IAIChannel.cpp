/*
 * Keeps the engine channel that an analog input channel is constructed with.
 */
#include "kit/IAIChannel.h"

namespace daqkit {

IAIChannel::IAIChannel(IEngineAIChannel* channel) : engineChannel(channel) {}

IAIChannel::~IAIChannel() = default;

}  // namespace daqkit
