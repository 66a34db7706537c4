#include "WatchdogTimer.h"

#include <algorithm>
#include <cmath>

#include "DaqError.h"
#include "Driver.h"

namespace daqmxsim {

void WatchdogTimer::setState(int port, uint32_t mask, int32 state) {
    for (auto& s : states_)
        if (s.port == port) s.mask &= ~mask;
    std::erase_if(states_, [](const LineState& s) { return s.mask == 0; });
    states_.push_back({port, mask, state});
}

int32 WatchdogTimer::stateOf(int port, int line) const {
    for (const auto& s : states_)
        if (s.port == port && (s.mask & (1u << line))) return s.state;
    return DAQmx_Val_NoChange;
}

void WatchdogTimer::start(int64_t now) {
    running_ = true;
    lastReset_ = now;
}

void WatchdogTimer::reset(int64_t now) {
    if (!expired_) lastReset_ = now;
}

std::optional<int64_t> WatchdogTimer::deadline() const {
    if (!running_ || timeout_ < 0) return std::nullopt;
    return lastReset_ + std::llround(timeout_ * 1e9);
}

void WatchdogTimer::sync(Device& device, int64_t now) {
    auto due = deadline();
    if (expired_ || !due || now < *due) return;
    expired_ = true;
    // A high-impedance line is pulled low by what reads it.
    for (const auto& s : states_) {
        if (s.state == DAQmx_Val_NoChange) continue;
        device.driveLines(s.port, s.mask, s.state == DAQmx_Val_High ? s.mask : 0u, *due);
    }
    for (const auto& s : ao_)
        if (s.type != DAQmx_Val_NoChange) s.device->aoOutput(s.index).set(s.value, *due);
}

void WatchdogTimer::setChannelState(std::vector<ChannelState>& states, const ChannelState& state) {
    for (auto& s : states)
        if (s.device == state.device && s.index == state.index) {
            s = state;
            return;
        }
    states.push_back(state);
}

const WatchdogTimer::ChannelState* WatchdogTimer::find(const std::vector<ChannelState>& states,
                                                       const Device* device, int index) {
    for (const auto& s : states)
        if (s.device == device && s.index == index) return &s;
    return nullptr;
}

void WatchdogTimer::clearExpiration(int64_t now) {
    expired_ = false;
    lastReset_ = now;
}

bool WatchdogTimer::holds(int port, uint32_t mask) const {
    if (!expired_) return false;
    return std::any_of(states_.begin(), states_.end(), [&](const LineState& s) {
        return s.port == port && (s.mask & mask) && s.state != DAQmx_Val_NoChange;
    });
}

void checkNotHeld(const Driver& driver, const Device& device, int port, uint32_t mask) {
    for (const auto& [id, task] : driver.tasks())
        if (task->kind() == TaskKind::Watchdog && task->device() == &device &&
            task->watchdog.holds(port, mask))
            throw DaqError(DAQmxErrorWriteFailedBecauseWatchdogExpired)
                .hint("Clear the watchdog's expiration first")
                .device(device.name());
}

}  // namespace daqmxsim
