// The channels of one task: all of one kind and one device, their names unique in the task.
// Makes channels from physical channel names, selects them by the names attribute calls give,
// and rolls back a list that failed half-way. Part of its task, guarded by the simulator's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AiChannel.h"
#include "AoChannel.h"
#include "CounterChannel.h"
#include "Device.h"
#include "DigitalChannel.h"
#include "PhysicalChannel.h"

namespace daqmxsim {

class ChannelNamer;

enum class TaskKind {
    Empty,
    AnalogInput,
    AnalogOutput,
    DigitalInput,
    DigitalOutput,
    CounterInput,
    CounterOutput,
    Watchdog
};

// The timing engine a task of this kind runs on: "ai", "ao", "di", "do"; "" for none.
const char* engineName(TaskKind kind);

// Whether `wanted` (a channel name, a physical channel, or "/" and a physical channel) names
// the channel called `name` on `physical`.
bool namesMatch(const std::string& wanted, const std::string& name, const std::string& physical);

class TaskChannels {
  public:
    TaskKind kind() const { return kind_; }
    Device* device() const { return device_; }
    // The device, or DAQmxErrorNoChansInTask for a task without channels.
    Device& requireDevice() const;
    int count() const;

    // Checks a physical channel against the device and makes its channel, not added yet.
    static AiChannel makeAi(Device& device, const PhysicalChannel& ch, const char* name,
                            int32 config, double min, double max);
    static AoChannel makeAo(Device& device, const PhysicalChannel& ch, const char* name, double min,
                            double max);
    static std::vector<DigitalChannel> makeDigital(Device& device, const PhysicalChannel& ch,
                                                   ChannelNamer& names, int32 grouping);
    // One channel for all the lines of a list, in its order: all of them of `device`.
    static DigitalChannel makeDigitalList(Device& device, const std::vector<PhysicalChannel>& list,
                                          ChannelNamer& names);

    // Fixes the kind and device of the channels to come; refuses another of either.
    void claim(Device& device, TaskKind kind);
    // Refuse a name the task has already.
    void add(AiChannel channel);
    void add(AoChannel channel);
    void add(const DigitalChannel& channel);
    void add(CounterChannel channel);

    struct Mark {
        TaskKind kind;
        Device* device;
        size_t ai, ao, digital, counter;
    };
    Mark mark() const {
        return {kind_, device_, ai_.size(), ao_.size(), digital_.size(), counter_.size()};
    }
    void rollback(const Mark& mark);

    // "" for all, else a comma-separated list of channel or physical channel names.
    std::vector<AiChannel*> selectAi(const char* names);
    std::vector<AoChannel*> selectAo(const char* names);
    std::vector<AiChannel>& ai() { return ai_; }
    const std::vector<AiChannel>& ai() const { return ai_; }
    std::vector<AoChannel>& ao() { return ao_; }
    const std::vector<AoChannel>& ao() const { return ao_; }
    std::vector<DigitalChannel>& digital() { return digital_; }
    const std::vector<DigitalChannel>& digital() const { return digital_; }
    std::vector<CounterChannel>& counter() { return counter_; }
    const std::vector<CounterChannel>& counter() const { return counter_; }

  private:
    void checkNewName(const std::string& name) const;

    TaskKind kind_ = TaskKind::Empty;
    Device* device_ = nullptr;
    std::vector<AiChannel> ai_;
    std::vector<AoChannel> ao_;
    std::vector<DigitalChannel> digital_;
    std::vector<CounterChannel> counter_;
};

}  // namespace daqmxsim
