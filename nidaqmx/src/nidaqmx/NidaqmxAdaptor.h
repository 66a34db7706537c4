#pragma once

#include "bravlog/TMDebugLog.h"
#include "kit/IAdaptor.h"
#include "nidaqmx/NidaqmxTaskManager.h"

namespace nidaqmxadaptor {

class NidaqmxAnalogInput;
class NidaqmxAnalogOutput;
class NidaqmxDigitalIO;
class mxDevice;

// The process-wide NI-DAQmx adaptor: it describes the devices and their subsystems to the bridge,
// creates the subsystem objects, and holds the debug log that every NI-DAQmx call writes to and
// the per-device caches of idle tasks. One instance, made by the first getAdaptor() (usually the
// bridge's adaptor object or the first logged NI-DAQmx call) and never destroyed while the process
// runs. The IAdaptor operations come from the engine's thread (the bridge's adaptor object
// serialises them); the caches guard themselves and the log takes lines from any thread, since
// the engine's user API lets every thread use its own subsystem objects.
class NidaqmxAdaptor : public daqkit::IAdaptor {
  public:
    NidaqmxAdaptor();
    NidaqmxAdaptor(const NidaqmxAdaptor&) = delete;
    NidaqmxAdaptor& operator=(const NidaqmxAdaptor&) = delete;

    void initialize() override;
    void shutdown() override;
    void fillHardwareInfo(daqkit::IHardwareInfo& hwInfo) override;
    void fillAnalogInputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogInputInfo& info,
                             daqkit::IPropFactory& props) override;
    void fillAnalogOutputInfo(daqkit::IDeviceInfo& device, daqkit::IAnalogOutputInfo& info,
                              daqkit::IPropFactory& props) override;
    void fillDigitalIOInfo(daqkit::IDeviceInfo& device, daqkit::IDigitalIOInfo& info,
                           daqkit::IPropFactory& props) override;
    daqkit::IAnalogInput* createAnalogInput(daqkit::IEngineAnalogInput* engine,
                                            daqkit::IDeviceInfo* device,
                                            daqkit::IAnalogInputInfo* info) override;
    daqkit::IAnalogOutput* createAnalogOutput(daqkit::IEngineAnalogOutput* engine,
                                              daqkit::IDeviceInfo* device,
                                              daqkit::IAnalogOutputInfo* info) override;
    daqkit::IDigitalIO* createDigitalIO(daqkit::IEngineDigitalIO* engine,
                                        daqkit::IDeviceInfo* device,
                                        daqkit::IDigitalIOInfo* info) override;

    bravlog::TMDebugLog& getLog() { return log; }
    NidaqmxTaskManager<NidaqmxAnalogInput>& getAITasks() { return aiTasks; }
    NidaqmxTaskManager<NidaqmxAnalogOutput>& getAOTasks() { return aoTasks; }
    NidaqmxTaskManager<NidaqmxDigitalIO>& getDITasks() { return diTasks; }
    NidaqmxTaskManager<NidaqmxDigitalIO>& getDOTasks() { return doTasks; }

  private:
    void addDevice(daqkit::IHardwareInfo& hwInfo, const mxDevice& record);

    // The log comes first: members go in reverse order, so the caches clear their tasks while
    // the log still takes lines.
    bravlog::TMDebugLog log;
    NidaqmxTaskManager<NidaqmxAnalogInput> aiTasks;
    NidaqmxTaskManager<NidaqmxAnalogOutput> aoTasks;
    NidaqmxTaskManager<NidaqmxDigitalIO> diTasks;
    NidaqmxTaskManager<NidaqmxDigitalIO> doTasks;
};

// The instance, made on first use; concurrent first calls get the same object.
NidaqmxAdaptor* getAdaptor();

// The adaptor's debug log.
inline bravlog::TMDebugLog& debugLog() {
    return getAdaptor()->getLog();
}

// Whether a product type belongs to the USB-600x family ("USB-6008", "USB-6009"; case counts).
bool isUSB600Family(const char* productType);

}  // namespace nidaqmxadaptor
