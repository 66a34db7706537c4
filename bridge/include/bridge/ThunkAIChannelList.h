// The analog input wrapper's list of the adaptor's channel objects (see ThunkChannelList).
#pragma once

#include "bridge/ThunkChannelList.h"
#include "kit/IAIChannel.h"
#include "kit/IAIChannelList.h"

namespace daqkitthunk {

class ThunkAIChannelList final
    : public ThunkChannelList<daqkit::IAIChannelList, daqkit::IAIChannel> {};

}  // namespace daqkitthunk
