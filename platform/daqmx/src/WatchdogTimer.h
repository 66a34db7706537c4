// The watchdog timer of a device's digital lines: once started it expires when it has not been
// reset for its time-out, and then sets the lines it was given to their expiration states
// (high, low or high-impedance; no change leaves a line be) until the expiration is cleared.
// It also sets the AO channels of the modules of its chassis to their expiration values, and
// keeps the expiration states of their counter outputs.
// Part of its task, guarded by the driver's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Device.h"

namespace daqmxsim {

class Driver;

class WatchdogTimer {
  public:
    struct LineState {
        int port = 0;
        uint32_t mask = 0;
        int32 state = DAQmx_Val_NoChange;  // DAQmx_Val_High, _Low, _Tristate or _NoChange
    };

    // `timeout` seconds; DAQmx_Val_WaitInfinitely (-1) never expires.
    explicit WatchdogTimer(double timeout = -1) : timeout_(timeout) {}

    double timeout() const { return timeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    // Replaces the states of the lines in `masks` of that port.
    void setState(int port, uint32_t mask, int32 state);
    // The state of a line, DAQmx_Val_NoChange if none was given.
    int32 stateOf(int port, int line) const;

    struct ChannelState {
        Device* device = nullptr;
        int index = 0;                    // ao0, ctr0, ...
        int32 type = DAQmx_Val_NoChange;  // AO: DAQmx_Val_Voltage, _Current or _NoChange
        double value = 0.0;               // AO: what it outputs on expiry
    };
    // Replaces the expiration state of an AO channel, or of a counter output (`type` its
    // level), of `device`; the states are kept in `ao` or `co`.
    void setChannelState(std::vector<ChannelState>& states, const ChannelState& state);
    std::vector<ChannelState>& aoStates() { return ao_; }
    std::vector<ChannelState>& coStates() { return co_; }
    // The state given to that channel, if any.
    static const ChannelState* find(const std::vector<ChannelState>& states, const Device* device,
                                    int index);

    void start(int64_t now);
    void stop() { running_ = false; }
    void reset(int64_t now);
    // Applies an expiry due by `now` to the device's lines.
    void sync(Device& device, int64_t now);
    bool expired() const { return expired_; }
    void clearExpiration(int64_t now);
    // Whether the expired watchdog holds a line of the port in `mask`.
    bool holds(int port, uint32_t mask) const;

  private:
    std::optional<int64_t> deadline() const;

    double timeout_;
    std::vector<LineState> states_;
    std::vector<ChannelState> ao_, co_;
    bool running_ = false;
    bool expired_ = false;
    int64_t lastReset_ = 0;
};

// Throws DAQmxErrorWriteFailedBecauseWatchdogExpired when an expired watchdog of the device
// holds one of the lines in `mask` of the port.
void checkNotHeld(const Driver& driver, const Device& device, int port, uint32_t mask);

}  // namespace daqmxsim
