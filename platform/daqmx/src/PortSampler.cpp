/*
 * Works out the value of one digital port from a latch taken at construction and the clocked
 * outputs laid over it. The constructor follows the wiring to the source port and collects the
 * outputs that drive it; at() and inStep() then work from that list. The list points into the
 * driver's tasks, so they must outlive the sampler.
 */
#include "PortSampler.h"

#include "Driver.h"

namespace daqmxsim {

PortSampler::PortSampler(const Driver& driver, const Device& device, int port, bool output) {
    const Device* source = &device;
    int sourcePort = port;
    const int lines = device.model().portLines.at(port);
    // Shifting a 32-bit one by 32 is undefined, so a full port gets its mask directly; 8 lines
    // give 0xFF.
    mask_ = lines >= 32 ? 0xFFFFFFFFu : (1u << lines) - 1;
    if (!output) {
        auto [from, fromPort] = device.portSource(port);
        if (from) {
            source = from;
            sourcePort = fromPort;
        }
    }
    latch_ = output || source != &device ? source->portOutput(sourcePort) : device.portInput(port);
    uint32_t held = 0;
    for (const auto& [id, task] : driver.tasks()) {
        if (task->kind() != TaskKind::DigitalOutput || task->device() != source) continue;
        const auto& channels = task->channels().digital();
        for (size_t c = 0; c < channels.size(); ++c) {
            for (const PortLines& part : channels[c].more)
                if (part.port == sourcePort) held |= part.mask;
            if (channels[c].port != sourcePort) continue;
            held |= channels[c].mask;
            // A clocked run's channels have the lines of port 0 only.
            if (task->digital.active()) drivers_.push_back({&task->digital, c, channels[c].mask});
        }
    }
    // Lines held by a DO task don't count, even when its run is inactive: 8 lines with 0x0F held
    // and none driven leave 0xF0.
    if (!output && source == &device && device.simulated())
        counting_ = mask_ & ~held & ~device.drivenLines(port);
}

uint32_t PortSampler::at(int64_t time) const {
    uint32_t value = latch_;
    for (const auto& d : drivers_)
        if (auto sample = d.run->sampleAt(time))
            value = (value & ~d.mask) | (d.run->output(d.channel, *sample) & d.mask);
    return value & mask_;
}

}  // namespace daqmxsim

namespace daqmxsim {

std::optional<std::vector<uint64_t>> PortSampler::inStep(const DigitalRun& clock,
                                                         uint64_t first) const {
    std::vector<uint64_t> starts;
    for (const auto& d : drivers_) {
        // One output without a sample yet, or at another rate, sends fill() back to evaluating
        // at() for each tick.
        auto sample = d.run->sampleAt(clock.timeOf(first));
        if (d.run->rate() != clock.rate() || !sample) return std::nullopt;
        starts.push_back(*sample);
    }
    return starts;
}

}  // namespace daqmxsim
