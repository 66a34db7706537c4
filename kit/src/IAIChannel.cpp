#include "kit/IAIChannel.h"

namespace daqkit {

IAIChannel::IAIChannel(IEngineAIChannel* engineChannel) : engineChannel(engineChannel) {}

IAIChannel::~IAIChannel() = default;

}  // namespace daqkit
