// What a digital port reads at any moment of a run: the latch of the DO port wired to it (or
// its own lines), with the lines of running clocked DO tasks taken from the sample each
// generates then. On a simulated device a DI read of lines that nothing drives sees what the
// vendor's simulated devices give: its sample n holds n in each group of 8 lines. Made for one
// read, under the driver's lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Device.h"
#include "DigitalRun.h"

namespace daqmxsim {

class Driver;

class PortSampler {
  public:
    // `output`: the port as its own DO task drives it, rather than as a DI task reads it.
    PortSampler(const Driver& driver, const Device& device, int port, bool output);

    // No clocked output drives the port: it reads the same all the time.
    bool steady() const { return drivers_.empty(); }
    uint32_t at(int64_t time) const;
    // Sample `sample` of a read that sees `value` on the port.
    uint32_t sample(uint32_t value, uint64_t sample) const {
        return (value & ~counting_) | (countingPattern(sample) & counting_);
    }

    // Samples `first` to `first + count` of a clocked read on `clock`, masked, to to[0],
    // to[step], ...
    template <class T>
    void fill(const DigitalRun& clock, uint64_t first, uint64_t count, uint32_t mask, T* to,
              size_t step) const {
        if (steady()) {
            const T value = static_cast<T>(latch_ & mask_ & mask);
            for (uint64_t i = 0; i < count; ++i) to[i * step] = value;
        } else if (auto starts = inStep(clock, first)) {
            for (uint64_t i = 0; i < count; ++i) {
                uint32_t value = latch_;
                for (size_t d = 0; d < drivers_.size(); ++d) {
                    const Drive& drive = drivers_[d];
                    value = (value & ~drive.mask) |
                            (drive.run->output(drive.channel, (*starts)[d] + i) & drive.mask);
                }
                to[i * step] = static_cast<T>(value & mask_ & mask);
            }
        } else {
            for (uint64_t i = 0; i < count; ++i)
                to[i * step] = static_cast<T>(at(clock.timeOf(first + i)) & mask);
        }
        if (counting_ & mask)
            for (uint64_t i = 0; i < count; ++i)
                to[i * step] = static_cast<T>(sample(to[i * step], first + i) & mask);
    }

  private:
    static uint32_t countingPattern(uint64_t sample) {
        return static_cast<uint32_t>(sample & 0xFF) * 0x01010101u;
    }
    // When every output that drives the port runs at the clock's rate and has begun by its
    // sample `first`: the output's sample then, from which each tick takes the next.
    std::optional<std::vector<uint64_t>> inStep(const DigitalRun& clock, uint64_t first) const;

    struct Drive {
        const DigitalRun* run;
        size_t channel;
        uint32_t mask;
    };

    uint32_t latch_ = 0;
    uint32_t mask_ = 0;
    uint32_t counting_ = 0;  // lines that read the simulated pattern
    std::vector<Drive> drivers_;
};

}  // namespace daqmxsim
