/*
 * Holds the state of one device between calls: signals, output latches, line histories, wiring,
 * clock runs and TEDS images. Changes to the digital latches all pass through setPortOutput, which
 * records the edges, so driveLines, setLine and reset leave the same history as a direct write.
 * Times come from the caller as `now`; no clock is read here.
 */
#include "Device.h"

#include <algorithm>

namespace daqmxsim {

namespace {

// The limit per line, not per port; beyond it the oldest edge is dropped.
constexpr size_t kEdgesKept = 4096;

int lineKey(int port, int line) {
    return port * 32 + line;
}

}  // namespace

// The initializers from calUserInfo_ on read model_, directly or through sampledChannels(), so
// model_ must stay declared before those members in the class.
Device::Device(std::string name, DeviceModel model, bool simulated)
    : name_(std::move(name)),
      model_(std::move(model)),
      simulated_(simulated),
      calUserInfo_(model_.calibration.userInfo),
      loopbacks_(static_cast<size_t>(sampledChannels()), nullptr),
      aoOutputs_(model_.ao.channels),
      latches_(model_.portLines.size(), 0),
      driven_(model_.portLines.size(), 0),
      portWiring_(model_.portLines.size(), {nullptr, 0}) {
    for (int c = 0; c < model_.ai.channels; ++c) signals_.push_back(defaultSignal(c));
    // Fills every slot after the regular inputs as a loopback, including those of the multimeter
    // and the temperature sensor, which are overwritten below. With 16 inputs, channel 16 gets ao0
    // and channel 17 ao1.
    for (int c = model_.ai.channels; c < sampledChannels(); ++c) {
        SignalSpec loop;
        loop.kind = SignalSpec::Kind::Loopback;
        loop.source = name_ + "/ao" + std::to_string(c - model_.ai.channels);
        signals_.push_back(loop);
    }
    if (hasDmm()) signals_.at(static_cast<size_t>(dmmChannel())) = defaultSignal(dmmChannel());
    // The board sits at the room temperature the simulation assumes, 25 C.
    if (hasBoardTemperature()) {
        SignalSpec room;
        room.kind = SignalSpec::Kind::Dc;
        room.offset = 25.0;
        signals_.back() = room;
    }
}

int Device::sampledChannels() const {
    return dmmChannel() + (hasDmm() ? 1 : 0) + (hasBoardTemperature() ? 1 : 0);
}

// Shifting a 32-bit value by 32 is undefined, hence the separate case; 8 lines give 0xFF.
uint32_t Device::portMask(int port) const {
    int lines = model_.portLines.at(port);
    return lines >= 32 ? 0xFFFFFFFFu : (1u << lines) - 1u;
}

void Device::setPortOutput(int port, uint32_t value, int64_t now) {
    value &= portMask(port);
    uint32_t changed = latches_.at(port) ^ value;
    latches_[port] = value;
    for (int line = 0; line < model_.portLines[port]; ++line) {
        if (!(changed & (1u << line))) continue;
        auto& edges = edges_[lineKey(port, line)];
        edges.push_back({now, (value >> line & 1u) != 0});
        if (edges.size() > kEdgesKept) edges.pop_front();
    }
}

void Device::driveLines(int port, uint32_t lines, uint32_t value, int64_t now) {
    setPortOutput(port, (latches_.at(port) & ~lines) | (value & lines), now);
    driven_[port] |= lines & portMask(port);
}

void Device::setLine(int port, int line, bool level, int64_t now) {
    driveLines(port, 1u << line, level ? ~0u : 0u, now);
}

uint32_t Device::portInput(int port) const {
    const auto& [from, fromPort] = portWiring_.at(port);
    // Read from the other port at each call, so its later writes show up here. The mask is this
    // port's, as the source may have more lines.
    if (from) return from->portOutput(fromPort) & portMask(port);
    return latches_.at(port);
}

void Device::wirePortInput(int port, const Device* from, int fromPort) {
    portWiring_.at(port) = {from, fromPort};
}

const std::deque<LineEdge>& Device::lineEdges(int port, int line) const {
    // Gives lines without edges something to refer to, so that a lookup adds no entry to edges_.
    static const std::deque<LineEdge> none;
    auto it = edges_.find(lineKey(port, line));
    return it != edges_.end() ? it->second : none;
}

TriggerSource Device::triggerSource(const std::string& terminal) const {
    auto it = triggers_.find(terminal);
    return it != triggers_.end() ? it->second : TriggerSource{};
}

void Device::setTriggerSource(const std::string& terminal, TriggerSource source) {
    triggers_[terminal] = std::move(source);
}

void Device::publishClock(const std::string& engine, const ClockRun& run) {
    // A new serial pushes the current run back one place: after serials 1 and 2, publishing 2
    // again keeps 1 as the previous run, while publishing 3 drops it.
    auto& [current, previous] = clocks_[engine];
    if (current.serial != run.serial) previous = current;
    current = run;
}

// nextClockSerial counts from 1, so 0 never names a run. The result points into the stored pair,
// whose contents the next publishClock for this engine may replace.
const ClockRun* Device::clock(const std::string& engine, uint64_t serial) const {
    auto it = clocks_.find(engine);
    if (it == clocks_.end() || serial == 0) return nullptr;
    if (it->second.first.serial == serial) return &it->second.first;
    if (it->second.second.serial == serial) return &it->second.second;
    return nullptr;
}

const ClockRun* Device::currentClock(const std::string& engine) const {
    auto it = clocks_.find(engine);
    return it == clocks_.end() || it->second.first.serial == 0 ? nullptr : &it->second.first;
}

void Device::reset(int64_t now) {
    routes_.clear();
    for (auto& out : aoOutputs_) out.set(0.0, now);
    // Writing 0 instead of clearing the latches gives each line that was high a falling edge at
    // `now`. Signals, port wiring, trigger sources and clock runs are kept.
    for (size_t p = 0; p < latches_.size(); ++p) setPortOutput(static_cast<int>(p), 0, now);
    std::fill(driven_.begin(), driven_.end(), 0u);
}

namespace {

const TedsImage* tedsOf(const std::map<int, TedsImage>& images, int aiChannel) {
    auto it = images.find(aiChannel);
    return it == images.end() ? nullptr : &it->second;
}

}  // namespace

const TedsImage* Device::tedsSensor(int aiChannel) const {
    return tedsOf(tedsSensors_, aiChannel);
}

void Device::setTedsSensor(int aiChannel, TedsImage image) {
    tedsSensors_.insert_or_assign(aiChannel, std::move(image));
}

const TedsImage* Device::teds(int aiChannel) const {
    return tedsOf(teds_, aiChannel);
}

// No image removes the channel's configuration; what setTedsSensor stored for the sensor itself
// stays.
void Device::setTeds(int aiChannel, std::optional<TedsImage> image) {
    if (image)
        teds_.insert_or_assign(aiChannel, std::move(*image));
    else
        teds_.erase(aiChannel);
}

}  // namespace daqmxsim
