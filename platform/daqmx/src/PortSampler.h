// What a digital port reads at any moment of a run: the latch of the DO port wired to it (or
// its own lines), with the lines of running clocked DO tasks taken from the sample each
// generates then. Made for one read, under the driver's lock.
#pragma once

#include <cstdint>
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

  private:
    struct Drive {
        const DigitalRun* run;
        size_t channel;
        uint32_t mask;
    };

    uint32_t latch_ = 0;
    uint32_t mask_ = 0;
    std::vector<Drive> drivers_;
};

}  // namespace daqmxsim
