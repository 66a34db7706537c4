#pragma once

#include <memory>

#include "kit/IEngineAIChannel.h"
#include "kit/Range.h"

namespace daqkit {

// The base of an adaptor's analog input channel. It takes ownership of the engine channel that
// the bridge passed to createChannel: deleting the channel deletes its engine channel too, since
// nothing else does once createChannel has returned. The bridge reads the engine channel back
// through getEngineChannel, so a derived class must pass the pointer on unchanged. Ownership
// passes when this constructor runs, and the bridge deletes the engine channel of a failed
// createChannel: an adaptor's createChannel must not fail after constructing its channel. Used
// on the engine's thread.
class IAIChannel {
  public:
    explicit IAIChannel(IEngineAIChannel* engineChannel);
    IAIChannel(const IAIChannel&) = delete;
    IAIChannel& operator=(const IAIChannel&) = delete;
    virtual ~IAIChannel();

    // The range the hardware will use for the request; the bridge stores it as InputRange.
    virtual Range setInputRange(const Range& requested) = 0;

    IEngineAIChannel* getEngineChannel() const { return engineChannel.get(); }

  protected:
    std::unique_ptr<IEngineAIChannel> engineChannel;
};

}  // namespace daqkit
