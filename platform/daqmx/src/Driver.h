// The state of the simulated driver: the loaded system, its devices, the tasks, reservations,
// faults and the simulation clock. One instance per process; every member is guarded by its
// mutex, which each driver call holds from start to end (waits release it, and so does an AI
// read while it renders what it took: see ApiCall for the lock order).
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CustomScale.h"
#include "DaqError.h"
#include "Device.h"
#include "EventNotifier.h"
#include "FaultInjector.h"
#include "Reservations.h"
#include "SimClock.h"
#include "SystemDescription.h"
#include "Task.h"

namespace daqmxsim {

class Driver {
  public:
    static Driver& instance();

    std::mutex& mutex() { return mutex_; }
    // Notified whenever simulated time or a digital line moves, or a task goes away.
    std::condition_variable& changed() { return changed_; }
    SimClock& clock() { return clock_; }
    int64_t now() const { return clock_.now(); }
    bool unpaced() const { return clock_.mode() == SimClock::Mode::Unpaced; }

    // Replaces the system; every task is cleared first.
    void load(const SystemDescription& system);
    // Why the system description that DAQMXSIM_SYSTEM names cannot be used, until a system is
    // loaded: every driver call fails with it.
    const std::optional<DaqError>& unusableSystem() const { return unusableSystem_; }
    const std::vector<std::unique_ptr<Device>>& devices() const { return devices_; }
    // Case-insensitive, as device names are in the driver.
    Device* findDevice(const std::string& name) const;
    uInt32 majorVersion() const { return major_; }
    uInt32 minorVersion() const { return minor_; }
    // Points a loopback signal of the device's AI channel at its AO channel.
    void resolveLoopback(Device& device, int aiChannel);

    Task& createTask(const std::string& name);
    Task* findTask(TaskHandle handle) const;
    const std::map<uint32_t, std::unique_ptr<Task>>& tasks() const { return tasks_; }
    void clearTask(Task& task);
    void holdTaskName(const std::string& name) { held_.insert(name); }
    void releaseTaskName(const std::string& name) { held_.erase(name); }
    // Every task on the device stops and answers DAQmxErrorDeviceResetExternally from now on.
    void resetDevice(Device& device);

    Reservations& reservations() { return reservations_; }
    FaultInjector& faults() { return faults_; }
    EventNotifier& events() { return events_; }
    // Driver calls so far, per function (a __func__ text, so its address stands for it); the
    // loaded system does not change them.
    void countCall(const char* function) { ++calls_[function]; }
    uint64_t callCount(const std::string& function) const;
    // Brings every running stream up to the current simulated time.
    void syncStreams();
    // The custom scales made in this process, by name; loading a system keeps them.
    std::map<std::string, CustomScale, NameLess>& scales() { return scales_; }
    // The scale of that name, made in this process or saved: DAQmxErrorCustomScaleDoesNotExist
    // for none.
    CustomScale scale(const std::string& name) const;
    CustomScale savedScale(const std::string& name) const;
    // An AO channel's power-up state, by physical channel name; kept across device resets.
    // Unset: 0 V, high impedance (type 2).
    struct PowerUpState {
        double value = 0.0;
        int32 type = 2;
    };
    std::map<std::string, PowerUpState, NameLess>& powerUpStates() { return powerUpStates_; }
    const std::map<std::string, PowerUpState, NameLess>& powerUpStates() const {
        return powerUpStates_;
    }
    // A digital line's power-up state and pull resistor, by line name ("Dev1/port0/line3");
    // kept across device resets. Unset: high impedance, pulled down.
    struct DigitalPowerUp {
        int32 state = DAQmx_Val_Tristate;
        int32 pull = DAQmx_Val_PullDown;
    };
    std::map<std::string, DigitalPowerUp, NameLess>& digitalPowerUp() { return digitalPowerUp_; }
    // The names of the saved items of a kind ("DAQmxTask", "DAQmxChannel", "DAQmxScale").
    std::vector<std::string> savedNames(const char* kind) const;

  private:
    Driver();
    void wire(const Wire& wire, size_t index);
    bool nameTaken(const std::string& name) const;

    std::mutex mutex_;
    std::condition_variable changed_;
    SimClock clock_;
    std::vector<std::unique_ptr<Device>> devices_;
    std::optional<DaqError> unusableSystem_;
    uInt32 major_ = 0, minor_ = 0;
    std::map<uint32_t, std::unique_ptr<Task>> tasks_;
    uint32_t nextId_ = 1;
    uint32_t unnamed_ = 0;
    std::set<std::string, NameLess> held_;  // task names are case-blind
    Reservations reservations_;
    FaultInjector faults_;
    std::unordered_map<const char*, uint64_t> calls_;
    std::map<std::string, CustomScale, NameLess> scales_;
    std::map<std::string, PowerUpState, NameLess> powerUpStates_;
    std::map<std::string, DigitalPowerUp, NameLess> digitalPowerUp_;
    EventNotifier events_{*this};  // last: its thread ends before the rest goes
};

}  // namespace daqmxsim
