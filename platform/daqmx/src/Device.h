// One installed device: its model plus what it does while the simulation runs (AI signals,
// AO outputs, digital port latches and line edges, wiring, trigger terminals). Guarded by the
// simulator's lock; devices live until the next system is loaded.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AoOutput.h"
#include "ClockRun.h"
#include "DeviceModel.h"
#include "EncoderSignal.h"
#include "Signal.h"
#include "TedsImage.h"
#include "TriggerSource.h"

namespace daqmxsim {

struct LineEdge {
    int64_t time;
    bool level;
};

class Device {
  public:
    Device(std::string name, DeviceModel model, bool simulated);

    const std::string& name() const { return name_; }
    const DeviceModel& model() const { return model_; }
    // The AI channels with a signal: the regular ones, the internal loopbacks after them, and
    // last the board's temperature sensor where the device has one (X Series).
    int sampledChannels() const;
    bool hasBoardTemperature() const { return model_.category == DAQmx_Val_XSeriesDAQ; }
    int boardTemperatureChannel() const { return sampledChannels() - 1; }
    bool hasDmm() const { return model_.ai.dmm; }
    // The multimeter follows the regular channels and their AO loopbacks.
    int dmmChannel() const {
        return model_.ai.channels + (model_.ai.aoLoopbackChannels ? model_.ao.channels : 0);
    }
    bool simulated() const { return simulated_; }
    // Kept in the device's calibration storage: survives resets, not a new system.
    const std::string& calUserInfo() const { return calUserInfo_; }
    // The CompactDAQ chassis the device sits in, and the slot (empty and 0: none).
    const std::string& chassis() const { return chassis_; }
    uInt32 slot() const { return slot_; }
    void placeIn(std::string chassis, uInt32 slot) {
        chassis_ = std::move(chassis);
        slot_ = slot;
    }
    void setCalUserInfo(std::string info) { calUserInfo_ = std::move(info); }

    SignalSpec& signal(int aiChannel) { return signals_.at(aiChannel); }
    const AnalogSource* loopback(int aiChannel) const { return loopbacks_.at(aiChannel); }
    void setLoopback(int aiChannel, const AnalogSource* source) {
        loopbacks_.at(aiChannel) = source;
    }
    AoOutput& aoOutput(int aoChannel) { return aoOutputs_.at(aoChannel); }

    uint32_t portOutput(int port) const { return latches_.at(port); }
    void setPortOutput(int port, uint32_t value, int64_t now);
    // Sets `lines` of the port to their bits of `value`; they count as driven from then on.
    void driveLines(int port, uint32_t lines, uint32_t value, int64_t now);
    void setLine(int port, int line, bool level, int64_t now);
    // The lines of a port that something has driven since the last reset.
    uint32_t drivenLines(int port) const { return driven_.at(port); }
    // What a DI read of the port sees: the DO port wired to it, or the port's own lines.
    uint32_t portInput(int port) const;
    void wirePortInput(int port, const Device* from, int fromPort);
    // The DO port wired to a DI port (nothing: the port reads its own lines).
    std::pair<const Device*, int> portSource(int port) const { return portWiring_.at(port); }
    const std::deque<LineEdge>& lineEdges(int port, int line) const;

    TriggerSource triggerSource(const std::string& terminal) const;
    void setTriggerSource(const std::string& terminal, TriggerSource source);

    const std::vector<EncoderSignal>& encoders() const { return encoders_; }
    void setEncoders(std::vector<EncoderSignal> encoders) { encoders_ = std::move(encoders); }
    // The current and the previous run of a timing engine's clock ("ai", "ao", ...), for the
    // tasks clocked or triggered by it. A new run with the same serial updates the current one.
    void publishClock(const std::string& engine, const ClockRun& run);
    const ClockRun* clock(const std::string& engine, uint64_t serial) const;
    const ClockRun* currentClock(const std::string& engine) const;
    uint64_t nextClockSerial() { return ++clockSerial_; }

    // Terminals that DAQmxConnectTerms drives from another terminal: destination to source,
    // both without the device ("PFI3" from "ai/StartTrigger").
    std::map<std::string, std::string>& routes() { return routes_; }
    const std::map<std::string, std::string>& routes() const { return routes_; }

    // TEDS by AI channel: what the channel's sensor holds (from the system description, or
    // written), and what DAQmxConfigureTEDS set up for the channel; null for none. Both
    // survive resets.
    const TedsImage* tedsSensor(int aiChannel) const;
    void setTedsSensor(int aiChannel, TedsImage image);
    const TedsImage* teds(int aiChannel) const;
    void setTeds(int aiChannel, std::optional<TedsImage> image);

    // A reset clears the outputs; the tasks that used the device learn of it separately.
    void reset(int64_t now);

  private:
    uint32_t portMask(int port) const;

    std::string name_;
    DeviceModel model_;
    bool simulated_;
    std::string calUserInfo_;
    std::string chassis_;
    uInt32 slot_ = 0;
    std::vector<SignalSpec> signals_;
    std::vector<const AnalogSource*> loopbacks_;
    std::vector<AoOutput> aoOutputs_;
    std::vector<uint32_t> latches_;
    std::vector<uint32_t> driven_;
    std::vector<std::pair<const Device*, int>> portWiring_;
    std::map<int, std::deque<LineEdge>> edges_;
    std::map<std::string, TriggerSource> triggers_;
    std::vector<EncoderSignal> encoders_;
    std::map<std::string, std::pair<ClockRun, ClockRun>> clocks_;  // current, previous
    uint64_t clockSerial_ = 0;
    std::map<std::string, std::string> routes_;
    std::map<int, TedsImage> tedsSensors_, teds_;
};

}  // namespace daqmxsim
