#pragma once

#include "kit/IAIChannel.h"
#include "kit/IAIChannelList.h"
#include "kit/IEngineAIChannel.h"
#include "kit/Range.h"

namespace daqkit {

// The analog input subsystem of one device, implemented by an adaptor and called by the bridge's
// analog input device object from open() to close(). The bridge calls it only on the engine's
// thread; whatever an operation cannot do is thrown as AdaptorException.
class IAnalogInput {
  public:
    virtual ~IAnalogInput() = default;
    virtual void getVendorDriverDescription(char* buffer, int bufferLength) = 0;
    virtual void getVendorDriverVersion(char* buffer, int bufferLength) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    // The caller owns the result.
    virtual IAIChannel* createChannel(IEngineAIChannel* engineChannel) = 0;
    virtual double getChannelValue(IAIChannel* channel) = 0;
    // values holds one double per channel of the list, count of them.
    virtual void getSingleValues(IAIChannelList* channels, double* values, int count) = 0;
    virtual void start() = 0;
    virtual void trigger() = 0;
    virtual void stop() = 0;
    // Returns the rate the hardware will use; the engine stores that instead of the request.
    virtual double setSampleRate(double requested) = 0;
    virtual void setChannelSkewMode(int mode) = 0;
    // True makes the bridge warn and delete all channels.
    virtual bool setInputType(int terminalConfig) = 0;
    virtual void addChannel(IAIChannel* channel) = 0;
    virtual void beginChannelReorder() = 0;
    virtual void reorderChannel(int oldIndex, int newIndex, int hwChannel) = 0;
    virtual void endChannelReorder() = 0;
    virtual void endChannelDelete() = 0;
    virtual void inputRangeChanged() = 0;
    virtual void hwChannelChanged() = 0;
    virtual void couplingChanged() = 0;
};

}  // namespace daqkit
