#pragma once

#include <cstdint>

#include "kit/IAOChannel.h"
#include "kit/IAOChannelList.h"
#include "kit/IEngineAOChannel.h"

namespace daqkit {

// The analog output subsystem of one device, implemented by an adaptor and called by the
// bridge's analog output device object from open() to close(). The bridge calls it only on the
// engine's thread; whatever an operation cannot do is thrown as AdaptorException.
class IAnalogOutput {
  public:
    virtual ~IAnalogOutput() = default;
    virtual void getVendorDriverDescription(char* buffer, int bufferSize) = 0;
    virtual void getVendorDriverVersion(char* buffer, int bufferSize) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    // The caller owns the result.
    virtual IAOChannel* createChannel(IEngineAOChannel* engineChannel) = 0;
    virtual void putChannelValue(IAOChannel* channel, double value) = 0;
    // values holds one double per channel of the list.
    virtual void putSingleValues(IAOChannelList* channels, const double* values) = 0;
    virtual void start() = 0;
    virtual void trigger() = 0;
    virtual void getStatus(std::uint64_t* samplesOutput, bool* running) = 0;
    virtual void stop() = 0;
    // Returns the rate the hardware will use; the engine stores that instead of the request.
    virtual double setSampleRate(double requested) = 0;
    virtual void addChannel(IAOChannel* channel) = 0;
    virtual void beginChannelReorder() = 0;
    virtual void reorderChannel(int oldIndex, int newIndex, int hwChannel) = 0;
    virtual void endChannelReorder() = 0;
    virtual void endChannelDelete() = 0;
    virtual void outputRangeChanged() = 0;
    virtual void hwChannelChanged() = 0;
    virtual void defaultChannelValueChanged() = 0;
};

}  // namespace daqkit
