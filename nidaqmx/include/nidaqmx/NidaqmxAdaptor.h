#pragma once

#include "bravlog/TMDebugLog.h"
#include "nidaqmx/NidaqmxTaskManager.h"

namespace nidaqmxadaptor {

class NidaqmxAnalogInput;
class NidaqmxAnalogOutput;
class NidaqmxDigitalIO;

// The process-wide NI-DAQmx adaptor: it holds the debug log that every NI-DAQmx call writes to
// and the per-device caches of idle tasks. One instance, made by the first getAdaptor() (usually
// the first logged NI-DAQmx call) and never destroyed while the process runs. The log may be used
// from any thread; the task caches from the engine's thread only.
class NidaqmxAdaptor {
  public:
    NidaqmxAdaptor();
    NidaqmxAdaptor(const NidaqmxAdaptor&) = delete;
    NidaqmxAdaptor& operator=(const NidaqmxAdaptor&) = delete;

    bravlog::TMDebugLog& getLog() { return log; }
    NidaqmxTaskManager<NidaqmxAnalogInput>& getAITasks() { return aiTasks; }
    NidaqmxTaskManager<NidaqmxAnalogOutput>& getAOTasks() { return aoTasks; }
    NidaqmxTaskManager<NidaqmxDigitalIO>& getDITasks() { return diTasks; }
    NidaqmxTaskManager<NidaqmxDigitalIO>& getDOTasks() { return doTasks; }

  private:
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

}  // namespace nidaqmxadaptor
