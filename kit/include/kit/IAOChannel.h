#pragma once

#include <memory>

#include "kit/IEngineAOChannel.h"
#include "kit/Range.h"

namespace daqkit {

// The base of an adaptor's analog output channel. It takes ownership of the engine channel that
// the bridge passed to createChannel: deleting the channel deletes its engine channel too, since
// nothing else does once createChannel has returned. The bridge reads the engine channel back
// through getEngineChannel, so a derived class must pass the pointer on unchanged. Ownership
// passes when this constructor runs, and the bridge deletes the engine channel of a failed
// createChannel: an adaptor's createChannel must not fail after constructing its channel. Used
// on the engine's thread.
class IAOChannel {
  public:
    explicit IAOChannel(IEngineAOChannel* engineChannel);
    IAOChannel(const IAOChannel&) = delete;
    IAOChannel& operator=(const IAOChannel&) = delete;
    virtual ~IAOChannel();

    // The range the hardware will use for the request; the bridge stores it as OutputRange.
    virtual Range setOutputRange(const Range& requested) = 0;

    IEngineAOChannel* getEngineChannel() const { return engineChannel.get(); }

  protected:
    std::unique_ptr<IEngineAOChannel> engineChannel;
};

}  // namespace daqkit
