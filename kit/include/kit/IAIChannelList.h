#pragma once

#include <vector>

namespace daqkit {

class IAIChannel;

// The adaptor's analog input channel objects in engine channel order. Part of the bridge's
// engine wrapper; changed only on the engine's thread, so readers on other threads must not
// overlap channel additions, deletions or re-indexing.
class IAIChannelList {
  public:
    virtual ~IAIChannelList() = default;
    virtual const std::vector<IAIChannel*>& getChannels() = 0;
    virtual int getNumberOfChannels() = 0;
};

}  // namespace daqkit
