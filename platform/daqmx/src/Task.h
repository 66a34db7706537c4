// One driver task: its channels (all of one kind and one device), timing, start trigger,
// exported signals, output buffer settings, its state from unverified to running, and its
// clocked run. Owned by the simulator and guarded by its lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AttributeValue.h"
#include "CounterRun.h"
#include "CounterTriggers.h"
#include "DigitalRun.h"
#include "StartTrigger.h"
#include "StreamPosition.h"
#include "TaskChannels.h"
#include "TaskEvents.h"
#include "TaskLog.h"
#include "TaskRun.h"
#include "WatchdogTimer.h"

namespace daqmxsim {

class ChannelNamer;
class Driver;

enum class TaskState { Unverified, Verified, Reserved, Committed, Running };

struct Timing {
    int32 type = DAQmx_Val_OnDemand;
    double rate = 1000.0;  // as coerced
    int32 activeEdge = DAQmx_Val_Rising;
    int32 sampleMode = DAQmx_Val_FiniteSamps;
    uint64_t samplesPerChannel = 1000;
    std::string source;  // empty: the onboard clock
    // A clock source given that names no terminal of the device; verifying the task fails on it.
    std::string unroutedSource;
    std::optional<double> convertRate;
    std::string convertSource;
    int32 convertEdge = DAQmx_Val_Rising;
    // The clock the timing engine locks to; in the simulation every device keeps time alike, so
    // it is checked but changes nothing.
    std::string referenceSource = "None";
    double referenceRate = 10e6;
};

struct Exports {
    std::string startTrigger, sampleClock, convertClock;
};

class Task {
  public:
    Task(uint32_t id, std::string name);

    uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    TaskKind kind() const { return channels_.kind(); }
    Device* device() const { return channels_.device(); }
    // The device, or DAQmxErrorNoChansInTask for a task without channels.
    Device& requireDevice() const { return channels_.requireDevice(); }
    TaskState state() const { return state_; }
    bool running() const { return state_ == TaskState::Running; }
    bool timed() const { return timing.type == DAQmx_Val_SampClk; }
    // A digital task of a device that can handshake with a peripheral.
    bool handshakes() const;
    int channelCount() const { return channels_.count(); }
    const TaskChannels& channels() const { return channels_; }

    void addAiChannel(Device& device, const PhysicalChannel& ch, const char* name, int32 config,
                      double min, double max);
    void addAoChannel(Device& device, const PhysicalChannel& ch, const char* name, double min,
                      double max);
    void addDigitalChannels(Device& device, const PhysicalChannel& ch, ChannelNamer& names,
                            bool output, int32 grouping);
    // One channel for all the lines of a list.
    void addDigitalChannel(Device& device, const DigitalChannel& channel, bool output);
    void addCounterChannel(Device& device, CounterChannel channel);

    // Adding a list of channels is all or nothing: a mark before, a rollback on failure.
    using ChannelMark = TaskChannels::Mark;
    ChannelMark channelMark() const { return channels_.mark(); }
    void rollback(const ChannelMark& mark);

    // The channels an attribute call names: "" for all, else a comma-separated list of channel
    // or physical channel names.
    std::vector<AiChannel*> aiChannels(const char* names) { return channels_.selectAi(names); }
    std::vector<AoChannel*> aoChannels(const char* names) { return channels_.selectAo(names); }
    std::vector<AiChannel>& aiChannels() { return channels_.ai(); }
    std::vector<AoChannel>& aoChannels() { return channels_.ao(); }
    std::vector<DigitalChannel>& digitalChannels() { return channels_.digital(); }
    std::vector<CounterChannel>& counterChannels() { return channels_.counter(); }
    const std::vector<CounterChannel>& counterChannels() const { return channels_.counter(); }

    // Throws DAQmxErrorPropertyNotSettableWhenTaskRunning while running.
    void checkSettable(const char* property) const;
    void verify(Driver& sim);
    void control(Driver& sim, int32 action);
    void start(Driver& sim);
    // Answers a warning when a finite run is cut short, or the error a generation stopped on.
    int32 stop(Driver& sim);
    // Ends a run and gives up every reservation (clear, reset, reload).
    void release(Driver& sim);
    void sync(Driver& sim);
    bool done(Driver& sim);

    AiStream* aiStream() { return run_.aiStream(); }
    std::shared_ptr<const AiStream> sharedAiStream() const { return run_.sharedAiStream(); }
    AoStream* aoStream() { return run_.aoStream(); }
    // The output buffer, made when first written or started.
    AoStream& outputBuffer() { return run_.outputBuffer(*this); }
    void discardOutputBuffer();
    bool bufferedOutput() const { return kind() == TaskKind::AnalogOutput && timed(); }
    uint64_t outputBufferSize() const;
    // DAQmx_Buf_Input_BufSize: as set, else what a clocked AI task of `rate` gets.
    uint64_t inputBufferSize(double rate) const;

    // The AI channels as the device samples them now: signal, range and skew.
    std::vector<SampledChannel> sampledChannels() const;

    void markDeviceReset() { deviceReset_ = true; }
    bool deviceReset() const { return deviceReset_; }
    int32 streamError() const { return run_.error(); }
    uint64_t nextOnDemandTick() { return onDemandTick_++; }

    Timing timing;
    StartTrigger trigger;
    // The reference trigger's condition (DAQmx_Val_None: none) and the samples kept before it.
    StartTrigger reference;
    uInt32 pretriggerSamples = 2;
    // DAQmx_Read_ReadAllAvailSamp: a finite read of everything takes what is there.
    bool readAllAvailable = false;
    Exports exports;
    std::optional<uint32_t> bufferSize;
    std::optional<uint32_t> inputBufSize;
    ReadPosition readPosition;
    WritePosition writePosition;
    std::map<std::string, std::string, NameLess> channelDescriptions;  // by channel name
    TaskEvents events;
    // Settings that change nothing in the simulation, by attribute ID.
    std::map<int32, AttributeValue> keptSettings;
    int32 regenMode = DAQmx_Val_AllowRegen;
    CounterRun counters;
    CounterTriggers counterTriggers;
    DigitalRun digital;  // a clocked DI or DO task's run
    WatchdogTimer watchdog;
    // A watchdog task has no channels, only its device.
    void makeWatchdog(Device& device) { claim(device, TaskKind::Watchdog); }
    TaskLog log;
    // What the log calls the file's channels.
    LogSource logSource() const;
    // Log only: what was acquired and not yet logged goes to the file.
    void drainToLog();

  private:
    void claim(Device& device, TaskKind kind);
    void reserve(Driver& sim);

    uint32_t id_;
    std::string name_;
    TaskChannels channels_;
    TaskState state_ = TaskState::Unverified;
    TaskState stateBeforeStart_ = TaskState::Unverified;
    bool deviceReset_ = false;
    TaskRun run_;
    uint64_t onDemandTick_ = 0;
};

}  // namespace daqmxsim
