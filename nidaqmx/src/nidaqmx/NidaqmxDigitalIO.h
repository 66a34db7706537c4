#pragma once

#include <cstdint>

#include "kit/IDIOPortList.h"
#include "kit/IDigitalIO.h"
#include "kit/IEngineDigitalIO.h"
#include "nidaqmx/NidaqmxTaskManager.h"
#include "nidaqmx/mxDITask.h"
#include "nidaqmx/mxDOTask.h"
#include "nidaqmx/mxDevice.h"

namespace nidaqmxadaptor {

// The digital I/O subsystem of one NI-DAQmx device: reads and writes whole ports through one
// committed input task and one committed output task, kept in the adaptor's digital input and
// output task caches and rebuilt when the ports of a request or the line configuration change.
// The device's lines are never held by both kinds at once: a read first drops the device's
// cached output task, a write its cached input task. Owned by the bridge's digital I/O device
// object. Threads: the engine calls one object from one thread at a time, but other objects of
// the device may be called on other threads at once: a read or write holds the locks of the
// device's slots in both caches while it uses the cached task.
class NidaqmxDigitalIO : public daqkit::IDigitalIO {
  public:
    // Neither is owned; the record outlives the object.
    NidaqmxDigitalIO(daqkit::IEngineDigitalIO* engineObject, mxDevice* record);
    NidaqmxDigitalIO(const NidaqmxDigitalIO&) = delete;
    NidaqmxDigitalIO& operator=(const NidaqmxDigitalIO&) = delete;

    void getVendorDriverDescription(char* buffer, int bufferSize) override;
    void getVendorDriverVersion(char* buffer, int bufferSize) override;
    void open() override;
    void close() override;
    // Any change of lines or directions empties both caches; the arguments do not matter.
    void setPortDirection(int port, int direction) override;
    void hwLineChanged() override;
    void addLine() override;
    void deleteLine() override;
    // A device reset during the read or write is retried once with a fresh task.
    void readValues(daqkit::IDIOPortList* ports, std::uint32_t* data) override;
    void writeValues(daqkit::IDIOPortList* ports, const std::uint32_t* data) override;

    mxDevice* getDevice() const { return device; }
    daqkit::IEngineDigitalIO* getEngine() const { return engine; }

  private:
    void discardBothTasks();

    daqkit::IEngineDigitalIO* engine;
    mxDevice* device;
    // This device's slots in the digital input and output task caches, found once: the caches
    // belong to the adaptor, which lives as long as the process, and never drop a slot.
    NidaqmxTaskManager<NidaqmxDigitalIO>::Slot& inputTasks;
    NidaqmxTaskManager<NidaqmxDigitalIO>::Slot& outputTasks;
};

}  // namespace nidaqmxadaptor
