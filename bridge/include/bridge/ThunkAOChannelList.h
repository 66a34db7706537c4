// The analog output wrapper's list of the adaptor's channel objects (see ThunkChannelList).
#pragma once

#include "bridge/ThunkChannelList.h"
#include "kit/IAOChannel.h"
#include "kit/IAOChannelList.h"

namespace daqkitthunk {

class ThunkAOChannelList final
    : public ThunkChannelList<daqkit::IAOChannelList, daqkit::IAOChannel> {};

}  // namespace daqkitthunk
