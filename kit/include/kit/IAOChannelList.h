#pragma once

#include <vector>

namespace daqkit {

class IAOChannel;

// The adaptor's analog output channel objects in engine channel order. Part of the bridge's
// engine wrapper; changed only on the engine's thread, so readers on other threads must not
// overlap channel additions, deletions or re-indexing.
class IAOChannelList {
  public:
    virtual ~IAOChannelList() = default;
    virtual const std::vector<IAOChannel*>& getChannels() = 0;
    virtual int getNumberOfChannels() = 0;
};

}  // namespace daqkit
