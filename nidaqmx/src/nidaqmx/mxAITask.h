#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <NIDAQmx.h>

#include "kit/IAIChannelList.h"
#include "nidaqmx/AITimingConfig.h"
#include "nidaqmx/AnalogTriggerConfig.h"
#include "nidaqmx/mxAIChannel.h"
#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

class NidaqmxAIChannel;

// An NI-DAQmx task of analog input voltage channels on one device: the short-lived tasks that
// negotiate rates, skew and ranges, the cached task of immediate reads, the probe tasks of the
// capability fill and the task of a clocked acquisition. Owns its channel records. Used by one
// subsystem at a time: the engine's thread builds and configures it, an acquisition's worker
// thread starts, reads and stops it. No lock of its own.
//
// Operations that check their status throw the translated NI-DAQmx error; the task then stays as
// far as it was configured and the caller deletes it.
class mxAITask : public mxTask {
  public:
    mxAITask() = default;
    ~mxAITask() override;

    int getNumberOfChannels() override;

    // The AI convert clock. C Series tasks address their module by name (mxAIcDaqTask).
    // True when the driver has no convert clock for this task (simultaneous sampling).
    virtual bool isConvRateUnsupported();
    // Whether the convert rate can be read and written back; the rate is reset afterwards.
    virtual bool canSetConvRate();
    // Engine terminal code of an external convert clock; 0 resets it to the driver's default.
    virtual void setConvClockSource(std::int32_t terminal);
    virtual double getMaxConvRate();
    virtual double getConvRate();
    virtual void setConvRate(double rate);

    // One channel per channel of the list, in list order, then the device's quirks. The list
    // holds the subsystem's NidaqmxAIChannel objects.
    void addChannels(const mxDevice& device, daqkit::IAIChannelList& channels);
    // One channel configured as the engine channel asks, then the device's quirks.
    mxAIChannel* addChannel(const mxDevice& device, NidaqmxAIChannel& channel);
    // A bare channel for probing: default terminal configuration, 0 V to the device's range test
    // voltage; then the device's quirks.
    mxAIChannel* addChannel(const mxDevice& device, int channelId);

    // Sample clock, convert clock and exported signals. The rate used is read afterwards with
    // getSampleClockRate.
    void configureTiming(const AITimingConfig& config);
    void configureAnalogStartTrigger(const AnalogTriggerConfig& config);

    // Reads samplesPerChannel scans, interleaved by scan, into buffer, which holds bufferSamples
    // values. Returns the status so that callers see warnings (positive).
    int32 readScans(std::int32_t samplesPerChannel, double* buffer, std::uint32_t bufferSamples,
                    std::int32_t* samplesRead);
    // One value per channel, in channel order.
    void readOneScan(double* values, std::int32_t arraySize);
    double readScalar();
    double getSampleClockMaxRate();
    std::uint32_t getAvailableSamplesPerChannel();

    static bool isAnalogTriggerSupported(const mxDevice& device);

  private:
    mxAIChannel* createChannel(const mxDevice& device, NidaqmxAIChannel& channel);
    mxAIChannel* appendChannel(std::unique_ptr<mxAIChannel> record);
    void applyDeviceQuirks(const mxDevice& device);
    void configureConvertClock(const AITimingConfig& config, double rate);
    void configureExports(const AITimingConfig& config);
    void configureAnalogEdge(const AnalogTriggerConfig& config, int32 slope, double level);
    void configureAnalogWindow(const AnalogTriggerConfig& config);
    void verifyStartTrigger();

    std::vector<std::unique_ptr<mxAIChannel>> channels;
};

// A new analog input task for the device (the C Series variant for a C Series module) under a
// fresh automatic name.
std::unique_ptr<mxAITask> createAITask(const mxDevice& device);

}  // namespace nidaqmxadaptor
