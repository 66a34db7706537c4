#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/IAnalogOutput.h"
#include "kit/IEngineAnalogOutput.h"
#include "nidaqmx/BackgroundGeneration.h"
#include "nidaqmx/RunOwner.h"
#include "nidaqmx/StopThreads.h"
#include "nidaqmx/mxAOTask.h"
#include "nidaqmx/mxDevice.h"
#include "win32/CriticalSection.h"

namespace nidaqmxadaptor {

// The analog output subsystem of one NI-DAQmx device: builds tasks to negotiate rates and
// ranges, keeps the device's cached task for immediate writes (PUTSAMPLE), and runs clocked
// generations through a BackgroundGeneration. Owned by the bridge's analog output device object.
//
// Engine requests arrive on the engine's thread. stop() also arrives on the short thread that a
// generation which ends by itself starts; `lock` serialises start, trigger, getStatus and stop,
// so the second of two stops finds no generation and a stop thread never stops a later
// generation than its own. Other objects of the device may be called on other threads: the
// cached task is used under the cache's device lock.
class NidaqmxAnalogOutput : public daqkit::IAnalogOutput, private RunOwner {
  public:
    // maxSampleRates: element k - 1 is the highest rate for k channels.
    NidaqmxAnalogOutput(daqkit::IEngineAnalogOutput* engine, mxDevice* device,
                        std::vector<double> maxSampleRates);
    NidaqmxAnalogOutput(const NidaqmxAnalogOutput&) = delete;
    NidaqmxAnalogOutput& operator=(const NidaqmxAnalogOutput&) = delete;
    // Stops a generation that still exists, as stop() does, and waits for the stop threads.
    ~NidaqmxAnalogOutput() override;

    void getVendorDriverDescription(char* buffer, int bufferLength) override;
    void getVendorDriverVersion(char* buffer, int bufferLength) override;
    void open() override;
    void close() override;
    daqkit::IAOChannel* createChannel(daqkit::IEngineAOChannel* engineChannel) override;
    void putChannelValue(daqkit::IAOChannel* channel, double value) override;
    void putSingleValues(daqkit::IAOChannelList* channels, const double* values) override;
    void start() override;
    void trigger() override;
    void getStatus(std::uint64_t* samplesOutput, bool* running) override;
    void stop() override;
    double setSampleRate(double requested) override;
    void addChannel(daqkit::IAOChannel* channel) override;
    void beginChannelReorder() override;
    void reorderChannel(int oldIndex, int newIndex, int hwChannel) override;
    void endChannelReorder() override;
    void endChannelDelete() override;
    void outputRangeChanged() override;
    void hwChannelChanged() override;
    void defaultChannelValueChanged() override;

    mxDevice* getDevice() const { return device; }
    daqkit::IEngineAnalogOutput* getEngine() const { return engine; }

    // Clears the device's cached task, telling the subsystem that cached it.
    void discardCachedTask() override;

  private:
    const mxDevice& runDevice() const override { return *device; }
    void startStopThread(std::uint64_t run) override;
    // Stops the generation numbered run, or any with 0.
    void stopGeneration(std::uint64_t run);
    std::unique_ptr<mxAOTask> taskWithAllChannels();
    void checkSampleRate();
    double maxRateFor(int channels) const;
    mxAOTask& cachedTask(daqkit::IAOChannelList& channels);
    void writeCachedScan(daqkit::IAOChannelList& channels, const double* values);

    daqkit::IEngineAnalogOutput* engine;
    mxDevice* device;
    std::vector<double> maxSampleRates;
    std::unique_ptr<BackgroundGeneration> generation;
    win32::CriticalSection lock;
    StopThreads stopThreads;
};

}  // namespace nidaqmxadaptor
