#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "kit/IAIChannelList.h"
#include "kit/IEngineAnalogInput.h"
#include "nidaqmx/RunOwner.h"
#include "nidaqmx/mxAITask.h"
#include "win32/Event.h"
#include "win32/Thread.h"

namespace nidaqmxadaptor {

// One clocked analog input acquisition. The constructor prepares and commits the task and
// creates the worker thread suspended; trigger() lets the worker start the task and move samples
// from NI-DAQmx straight into engine buffers until the acquisition is complete, fails or is
// stopped; stopAcquisition() ends it. Each acquisition has a run number of its own, by which its
// owner tells it from a later one.
//
// Threads: the engine's thread constructs, triggers, stops and deletes it (the subsystem's lock
// serialises those); the worker does everything in between, including every engine buffer and
// report call. The fields are written by the preparation before the worker runs and afterwards
// only by the worker; three auto-reset events hand control over (started: worker to trigger;
// stopRequested: stopAcquisition to worker; stopped: worker to stopAcquisition).
class BackgroundAcquisition {
  public:
    // Throws when the preparation fails, leaving no task, thread or event behind.
    BackgroundAcquisition(daqkit::IAIChannelList& channels, daqkit::IEngineAnalogInput* engine,
                          RunOwner* subsystem);
    BackgroundAcquisition(const BackgroundAcquisition&) = delete;
    BackgroundAcquisition& operator=(const BackgroundAcquisition&) = delete;
    virtual ~BackgroundAcquisition();

    // Resumes the worker and waits (at most 10 s) until it has tried to start the task. Only the
    // first call does anything: a running acquisition is not triggered again.
    void trigger();
    // Asks the worker to finish and waits for it (10 s). A worker that never ran is discarded
    // after stopping the task; a running one is always waited for, since each of its waits ends.
    void stopAcquisition();
    // Samples per channel acquired; fixed once the worker has finished, 0 until then.
    std::uint64_t getSamplesAcquired() const { return samplesAcquired; }
    std::uint64_t getRun() const { return run; }

    // Time to fill half an engine buffer, truncated to whole milliseconds (saturating).
    static std::uint32_t pollInterval(int bufferSize, double sampleRate);
    // The same in microseconds, for buffers that fill in less than two milliseconds.
    static std::chrono::microseconds pollIntervalMicroseconds(int bufferSize, double sampleRate);

  private:
    void prepare(daqkit::IAIChannelList& channels);
    void readAcquisitionSettings();
    AITimingConfig timingConfig(const mxDevice& device);
    std::int32_t terminalProperty(const char* name);
    void configureStartTrigger(const mxDevice& device);

    win32::DWORD workerProcedure();
    void startTask();
    // False when the acquisition must end.
    bool retrieve();
    bool retrieveDataFromNIDAQmx();
    // False when the read failed; read is the number of scans that did arrive.
    bool fillBuffer(tagBUFFER& buffer, std::uint64_t want, std::int32_t& read);
    bool stopRequestedMeanwhile();
    // Waits one poll interval for a stop request; true when one came.
    bool waitForStopRequest();
    void reportTrigger();
    // True when the worker should look for samples again without waiting.
    bool continueAtOnce();
    void finish();
    std::uint64_t samplesPerChannelAcquired() const;
    void reportError(const std::string& message);

    std::unique_ptr<mxAITask> task;
    daqkit::IEngineAnalogInput* engine;
    RunOwner* subsystem;
    const std::uint64_t run;
    std::uint64_t remaining = 0;
    std::uint64_t totalPoints = 0;
    std::uint32_t pollMs = 0;
    std::chrono::microseconds pollMicroseconds{0};
    std::uint32_t bufferSize = 0;
    bool continuous = false;
    bool hwTriggered = false;
    bool triggerPending = true;
    std::uint32_t triggerCount = 1;
    double triggersToProcess = 1.0;
    std::uint64_t samplesPerTrigger = 0;
    // The last retrieval moved samples: a finished finite task may still hold more.
    bool delivered = false;
    // trigger() has run; used on the engine's thread only.
    bool triggered = false;
    std::uint64_t samplesAcquired = 0;
    win32::Event started{win32::EventReset::Auto};
    win32::Event stopRequested{win32::EventReset::Auto};
    win32::Event stopped{win32::EventReset::Auto};
    // Last, so that it goes first: the worker uses everything above.
    win32::Thread worker;
};

}  // namespace nidaqmxadaptor
