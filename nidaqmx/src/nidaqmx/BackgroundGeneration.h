#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/IAOChannelList.h"
#include "kit/IEngineAnalogOutput.h"
#include "nidaqmx/RunOwner.h"
#include "nidaqmx/mxAOTask.h"
#include "win32/Event.h"
#include "win32/Thread.h"

namespace nidaqmxadaptor {

// One clocked analog output generation of the data the engine has queued. The constructor builds
// and configures the task with regeneration off, fills the driver's output buffer (padding what
// the data does not fill), commits it and creates the worker suspended; trigger() lets the
// worker start the task and move engine buffers into the driver as space frees up. Once the
// engine has no more data the worker pads until every queued sample is out, then stops the task
// and has the owner's stop() called on a thread of its own.
//
// Threads: the engine's thread constructs, triggers, reads samplesOutput, stops and deletes it
// (the owner's lock serialises those); the worker does everything in between, including every
// engine buffer and report call. Three auto-reset events hand control over (started: worker to
// trigger; stopRequested: stopGeneration to worker; stopped: worker to stopGeneration); the
// counts the engine's thread reads are atomic.
class BackgroundGeneration {
  public:
    // Throws when the preparation fails, leaving no task, thread or event behind; the engine's
    // queued data has not reached an output.
    BackgroundGeneration(daqkit::IAOChannelList& channels, daqkit::IEngineAnalogOutput* engine,
                         RunOwner* owner);
    BackgroundGeneration(const BackgroundGeneration&) = delete;
    BackgroundGeneration& operator=(const BackgroundGeneration&) = delete;
    virtual ~BackgroundGeneration();

    // Resumes the worker and waits (at most 10 s) until it has tried to start the task. A
    // second call returns at once.
    void trigger();
    // Asks the worker to finish and waits for it (10 s). A worker that never ran is discarded and
    // the task stopped; a running one is always waited for, since each of its waits ends.
    // Failures are reported to the engine, never thrown.
    void stopGeneration();
    // Samples per channel that have left the output: all queued ones once the driver said the
    // data ran out, otherwise no more than the driver has generated (the last count it gave,
    // once it answers no more).
    std::uint64_t samplesOutput();
    // The generation's own number, which the worker's stop thread hands back to the owner so
    // that it stops this generation and no later one.
    std::uint64_t getRun() const { return run; }

    // Half the time one engine buffer takes to play, in whole milliseconds.
    static std::uint32_t pollInterval(int bufferSize, double sampleRate);

  private:
    void prepare(daqkit::IAOChannelList& channels);
    std::int32_t longProperty(const char* name);
    void configureTask(const mxDevice& device);
    void fillOutputBuffer(const mxDevice& device);

    // Moves whole engine buffers into the driver while a buffer's worth is free; false when the
    // worker should stop feeding (the data ran out, the task stopped or a stop was asked for).
    bool bufferDataToNIDAQmx(bool initial);
    void writeAndReturn(tagBUFFER* buffer, bool initial);
    void writeBuffer(const tagBUFFER& buffer, bool initial);
    win32::DWORD generationLoop();
    void generate();
    // false when the run ended by a reported failure.
    bool startTask();
    bool feed();
    void drain();
    void finishTask();
    // Waits a poll interval for a stop request; false (the task stopped) when one came.
    bool waitForStop();
    bool stopRequestedMeanwhile();
    void stopTask();
    void reportTriggerOnce();

    std::uint64_t queuedPerChannel() const;
    std::uint64_t generatedSoFar();
    std::uint64_t valuesOutput();
    // Also when the report itself fails (out of memory), nothing is thrown: the worker goes on.
    void reportError(std::uint64_t values, const std::string& message) noexcept;

    std::unique_ptr<mxAOTask> task;
    daqkit::IEngineAnalogOutput* engine;
    RunOwner* owner;
    const std::uint64_t run;
    std::uint32_t pollMs = 0;
    std::int32_t bufferSize = 0;
    bool triggerReported = false;
    bool hwTriggered = false;
    bool padWithDefaultValue = false;
    bool triggered = false;
    std::atomic<std::uint64_t> valuesQueued{0};
    // The driver's generated count just before the worker stopped the task (the driver forgets
    // it with the stop); valid once ended is set.
    std::atomic<std::uint64_t> generatedAtEnd{0};
    std::atomic<bool> ended{false};
    // An error has been reported to the engine.
    std::atomic<bool> failed{false};
    std::chrono::steady_clock::time_point nextStopCheck;
    win32::Event started{win32::EventReset::Auto};
    win32::Event stopRequested{win32::EventReset::Auto};
    win32::Event stopped{win32::EventReset::Auto};
    // Last, so that it goes first: the worker uses everything above.
    win32::Thread worker;
};

}  // namespace nidaqmxadaptor
