// One driver task: its channels (all of one kind and one device), timing, start trigger,
// exported signals, output buffer settings, its state from unverified to running, and the
// stream of a clocked run. Owned by the simulator and guarded by its lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AiChannel.h"
#include "AiStream.h"
#include "AoChannel.h"
#include "AoStream.h"
#include "AttributeValue.h"
#include "CounterTask.h"
#include "Device.h"
#include "PhysicalChannel.h"
#include "StartTrigger.h"
#include "TaskEvents.h"

namespace daqmxsim {

class ChannelNamer;
class Driver;

enum class TaskKind {
    Empty,
    AnalogInput,
    AnalogOutput,
    DigitalInput,
    DigitalOutput,
    CounterInput,
    CounterOutput
};
enum class TaskState { Unverified, Verified, Reserved, Committed, Running };

struct DigitalChannel {
    std::string physical;
    std::string name;
    int port = 0;
    uint32_t mask = 0;
};

struct Timing {
    int32 type = DAQmx_Val_OnDemand;
    double rate = 1000.0;  // as coerced
    int32 sampleMode = DAQmx_Val_FiniteSamps;
    uint64_t samplesPerChannel = 1000;
    std::string source;  // empty: the onboard clock
    // A clock source given that names no terminal of the device; verifying the task fails on it.
    std::string unroutedSource;
    std::optional<double> convertRate;
    std::string convertSource;
};

struct Exports {
    std::string startTrigger, sampleClock, convertClock;
};

class Task {
  public:
    Task(uint32_t id, std::string name);

    uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    TaskKind kind() const { return kind_; }
    Device* device() const { return device_; }
    // The device, or DAQmxErrorNoChansInTask for a task without channels.
    Device& requireDevice() const;
    TaskState state() const { return state_; }
    bool running() const { return state_ == TaskState::Running; }
    bool timed() const { return timing.type == DAQmx_Val_SampClk; }
    int channelCount() const;

    void addAiChannel(Device& device, const PhysicalChannel& ch, const char* name, int32 config,
                      double min, double max);
    void addAoChannel(Device& device, const PhysicalChannel& ch, const char* name, double min,
                      double max);
    void addDigitalChannels(Device& device, const PhysicalChannel& ch, ChannelNamer& names,
                            bool output, int32 grouping);
    void addCounterChannel(Device& device, CounterChannel channel);

    // Adding a list of channels is all or nothing: a mark before, a rollback on failure.
    struct ChannelMark {
        TaskKind kind;
        Device* device;
        size_t ai, ao, digital, counter;
    };
    ChannelMark channelMark() const {
        return {kind_,      device_,         ai_.size(),
                ao_.size(), digital_.size(), counters.channels().size()};
    }
    void rollback(const ChannelMark& mark);

    // The channels an attribute call names: "" for all, else a comma-separated list of channel
    // or physical channel names.
    std::vector<AiChannel*> aiChannels(const char* names);
    std::vector<AoChannel*> aoChannels(const char* names);
    std::vector<AiChannel>& aiChannels() { return ai_; }
    std::vector<AoChannel>& aoChannels() { return ao_; }
    std::vector<DigitalChannel>& digitalChannels() { return digital_; }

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

    AiStream* aiStream() { return aiStream_.get(); }
    AoStream* aoStream() { return aoStream_.get(); }
    // The output buffer, made when first written or started.
    AoStream& outputBuffer();
    void discardOutputBuffer();
    bool bufferedOutput() const { return kind_ == TaskKind::AnalogOutput && timed(); }
    uint64_t outputBufferSize() const;

    // The AI channels as the device samples them now: signal, range and skew.
    std::vector<SampledChannel> sampledChannels() const;

    void markDeviceReset() { deviceReset_ = true; }
    bool deviceReset() const { return deviceReset_; }
    int32 streamError() const { return streamError_; }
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
    std::map<std::string, std::string, NameLess> channelDescriptions;  // by channel name
    TaskEvents events;
    // Settings that change nothing in the simulation, by attribute ID.
    std::map<int32, AttributeValue> keptSettings;
    int32 regenMode = DAQmx_Val_AllowRegen;
    CounterTask counters;

  private:
    void setKind(Device& device, TaskKind kind);
    void checkNewChannel(const std::string& name);
    void reserve(Driver& sim);
    void beginRun(Driver& sim);
    void beginAiRun(Driver& sim);
    void beginAoRun(Driver& sim);
    void endRun(Driver& sim);
    uint64_t pulsesToGenerate() const;
    void verifyAi();
    void verifyTrigger() const;
    TriggerWatch digitalWatch(Driver& sim, const StartTrigger& settings) const;
    TriggerWatch analogWatch(const StartTrigger& settings,
                             const std::vector<SampledChannel>& channels) const;
    TriggerWatch watchFor(Driver& sim, const StartTrigger& settings,
                          const std::vector<SampledChannel>& channels) const;
    void checkUnderflow(Driver& sim);

    uint32_t id_;
    std::string name_;
    TaskKind kind_ = TaskKind::Empty;
    Device* device_ = nullptr;
    std::vector<AiChannel> ai_;
    std::vector<AoChannel> ao_;
    std::vector<DigitalChannel> digital_;
    TaskState state_ = TaskState::Unverified;
    TaskState stateBeforeStart_ = TaskState::Unverified;
    bool deviceReset_ = false;
    int32 streamError_ = 0;
    std::unique_ptr<AiStream> aiStream_;
    // Shared with the outputs, which keep the last generation's samples after it ended.
    std::shared_ptr<AoStream> aoStream_;
    std::optional<TriggerWatch> aoTrigger_;
    uint64_t onDemandTick_ = 0;
};

// The buffer a continuous AI task gets when asked for fewer samples than its rate needs.
uint64_t defaultInputBuffer(double rate, uint64_t requested);

}  // namespace daqmxsim
