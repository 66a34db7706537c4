#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "kit/IAnalogInput.h"
#include "kit/IEngineAnalogInput.h"
#include "nidaqmx/BackgroundAcquisition.h"
#include "nidaqmx/RunOwner.h"
#include "nidaqmx/StopThreads.h"
#include "nidaqmx/mxAITask.h"
#include "nidaqmx/mxDevice.h"
#include "win32/CriticalSection.h"
#include "win32/Thread.h"

namespace nidaqmxadaptor {

// The analog input subsystem of one NI-DAQmx device: builds tasks to negotiate rates, skew and
// ranges, keeps the device's cached task for immediate reads, and runs acquisitions through a
// BackgroundAcquisition. Owned by the bridge's analog input device object.
//
// Engine requests arrive on the engine's thread. The short thread that an acquisition which ends
// by itself starts stops that acquisition only; `lock` serialises start, trigger and stop, so the
// second of two stops finds no acquisition, and a stop thread that runs late finds a later
// acquisition and leaves it alone. Other objects of the device may be called on other threads:
// the cached task is used under the cache's device lock.
class NidaqmxAnalogInput : public daqkit::IAnalogInput, private RunOwner {
  public:
    NidaqmxAnalogInput(daqkit::IEngineAnalogInput* engine, mxDevice* device);
    NidaqmxAnalogInput(const NidaqmxAnalogInput&) = delete;
    NidaqmxAnalogInput& operator=(const NidaqmxAnalogInput&) = delete;
    // Stops an acquisition that still exists, as stop() does, and waits for the stop threads.
    ~NidaqmxAnalogInput() override;

    void getVendorDriverDescription(char* buffer, int bufferLength) override;
    void getVendorDriverVersion(char* buffer, int bufferLength) override;
    void open() override;
    void close() override;
    daqkit::IAIChannel* createChannel(daqkit::IEngineAIChannel* engineChannel) override;
    double getChannelValue(daqkit::IAIChannel* channel) override;
    void getSingleValues(daqkit::IAIChannelList* channels, double* values, int count) override;
    void start() override;
    void trigger() override;
    void stop() override;
    double setSampleRate(double requested) override;
    void setChannelSkewMode(int mode) override;
    bool setInputType(int type) override;
    void addChannel(daqkit::IAIChannel* channel) override;
    void beginChannelReorder() override;
    void reorderChannel(int oldIndex, int newIndex, int hwChannel) override;
    void endChannelReorder() override;
    void endChannelDelete() override;
    void inputRangeChanged() override;
    void hwChannelChanged() override;
    void couplingChanged() override;

    mxDevice* getDevice() const { return device; }
    daqkit::IEngineAnalogInput* getEngine() const { return engine; }

    // Clears the device's cached task, telling the subsystem that cached it.
    void discardCachedTask() override;

  private:
    const mxDevice& runDevice() const override { return *device; }
    // Called by an acquisition's worker when it has finished.
    void startStopThread(std::uint64_t run) override;
    // Stops the acquisition if it is run `run`.
    void stopRun(std::uint64_t run);
    // Takes the acquisition out (under the lock) and ends it, reporting the stop even when
    // stopping the task fails.
    void stopAcquisition(std::unique_ptr<BackgroundAcquisition> finished);

    std::unique_ptr<mxAITask> taskWithAllChannels();
    AITimingConfig timingConfig(double rate, int skewMode);
    void reportChannelSkew(mxAITask& task, int skewMode);
    void renegotiateSampleRate();
    mxAITask& cachedTask(daqkit::IAIChannelList& channels);
    void readCachedScan(daqkit::IAIChannelList& channels, double* values, int count);

    daqkit::IEngineAnalogInput* engine;
    mxDevice* device;
    std::unique_ptr<BackgroundAcquisition> acquisition;
    win32::CriticalSection lock;
    StopThreads stopThreads;
};

}  // namespace nidaqmxadaptor
