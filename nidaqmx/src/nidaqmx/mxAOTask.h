#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <NIDAQmx.h>

#include "kit/IAOChannelList.h"
#include "nidaqmx/mxAOChannel.h"
#include "nidaqmx/mxDevice.h"
#include "nidaqmx/mxTask.h"

namespace nidaqmxadaptor {

class NidaqmxAOChannel;

// An NI-DAQmx task of analog output voltage channels on one device: the short-lived tasks that
// negotiate rates and ranges, the cached task of immediate writes, the probe task of the
// capability fill and the task of a clocked generation. Besides the driver calls it keeps what
// makes clocked output safe with regeneration off: a padding buffer that holds the output at a
// chosen value once the user's data has run out, a kept free-space count for devices that
// report the space wrongly while the buffer is first filled, and a filter that turns the
// driver's end-of-data statuses into the finished flag once no user data is being written.
//
// Used by one object at a time. A generation's worker writes, pads and stops it while the
// engine's thread reads the counts and may stop it when the worker is gone; the two flags the
// threads share are atomic, everything else belongs to the thread that writes.
//
// Operations that check their status throw the translated NI-DAQmx error; the task then stays as
// far as it was configured and the caller deletes it.
class mxAOTask : public mxTask {
  public:
    // scansPerChannelCapacity: the scans per channel the padding buffer holds at least; every
    // caller but a generation passes 0 and false.
    mxAOTask(std::int32_t scansPerChannelCapacity, bool padWithDefaultValue);
    ~mxAOTask() override;

    int getNumberOfChannels() override;

    // One channel per channel of the list, in list order. The list holds the subsystem's
    // NidaqmxAOChannel objects.
    void addChannels(const mxDevice& device, daqkit::IAOChannelList& channels);
    // One channel as the engine channel asks: its hardware channel, OutputRange and
    // DefaultChannelValue. A default value outside the range is refused before the driver is
    // called.
    mxAOChannel& addChannel(const mxDevice& device, NidaqmxAOChannel& channel);
    // The channel as addChannel makes it, but with its default value unchecked: a range is
    // probed on it, and the default must not keep the range from changing.
    mxAOChannel& addRangeProbe(const mxDevice& device, NidaqmxAOChannel& channel);
    // ao0 from 0 V to the device's output range test voltage, default value 0.
    mxAOChannel& addProbeChannel(const mxDevice& device);
    mxAOChannel& getChannel(int index) { return *channels[static_cast<std::size_t>(index)]; }

    // Continuous sample-clock timing without regeneration, an output buffer of bufferSize scans
    // and the exported signals. Terminals are engine terminal codes, 0 for none (the onboard
    // clock for the clock terminal).
    void configureTiming(double rate, std::int32_t bufferSize, std::int32_t clockTerminal,
                         std::int32_t triggerDriveLine, std::int32_t clockDriveLine);

    // While on, an X Series device's free space is counted here instead of asked of the driver,
    // which reports the whole buffer free until the generation starts.
    void setWriteSpaceCaching(const char* deviceName, bool on);
    std::uint32_t getWriteSpaceAvailable();
    // Samples per channel generated since the start. On a task that is not a buffered output
    // task the count read last is answered.
    std::uint64_t getSamplesGenerated();
    // The count getSamplesGenerated answered last, without asking the driver.
    std::uint64_t lastSamplesGenerated() const { return samplesGenerated; }

    // Sizes the padding buffer: the capacity, or the output buffer of configureTiming when that
    // is larger, scans of every channel.
    void allocatePaddingBuffer();
    // The padding values, fixed the first time they are asked for: each channel's default
    // value, or its last written value, interleaved by scan.
    const double* getPaddingBuffer();
    // Fills the free output buffer (as far as the padding buffer reaches) with padding.
    int32 writePadding();

    // Writes numScans scans, interleaved by scan; answers the non-negative status (warnings
    // are positive). rememberLast keeps the last scan as each channel's last value. Values that
    // are not finite or lie outside a channel's limits are refused before the driver sees any.
    int32 writeData(std::int32_t numScans, const double* data, bool autoStart, bool rememberLast);
    int32 writeScalar(double value);

    // An end-of-data status while no user data is written marks the task finished and counts
    // as success; anything else is answered unchanged.
    int32 filterUnderflow(int32 status);
    void stopFiltered();
    bool isRunningFiltered();

    bool isFinished() const { return finished; }
    void setWritingUserData(bool writing) { writingUserData = writing; }

  private:
    std::unique_ptr<mxAOChannel> channelRecord(const mxDevice& device, NidaqmxAOChannel& channel);
    mxAOChannel& appendChannel(std::unique_ptr<mxAOChannel> record, const mxDevice& device);
    void checkData(std::int32_t numScans, const double* data) const;
    bool allFit(const double* data, std::size_t points) const;
    bool sameLimits() const;
    void rememberLastScan(std::int32_t numScans, const double* data);
    template <class Operation>
    void filtered(Operation operation);

    std::vector<std::unique_ptr<mxAOChannel>> channels;
    bool cachedWriteSpaceMode = false;
    std::uint32_t cachedWriteSpace = 0;
    std::atomic<bool> writingUserData{false};
    std::atomic<bool> finished{false};
    std::vector<double> paddingBuffer;
    bool paddingBuilt = false;
    std::int32_t scansPerChannelCapacity;
    bool padWithDefaultValue;
    std::uint32_t outputBufferSize = 0;
    std::atomic<std::uint64_t> samplesGenerated{0};
};

// The C Series variant; a distinct type only.
class mxAOcDaqTask : public mxAOTask {
  public:
    mxAOcDaqTask() : mxAOTask(0, false) {}
};

// A new analog output task for the device (the C Series variant for a C Series module) under a
// fresh automatic name, made with (0, false).
std::unique_ptr<mxAOTask> createAOTask(const mxDevice& device);

}  // namespace nidaqmxadaptor
