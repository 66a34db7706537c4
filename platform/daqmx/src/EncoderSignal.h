// A quadrature encoder the system description wires to a device's terminals: phases A and B a
// quarter cycle apart (B lags A when turning forwards) and an index pulse Z once every so many
// cycles, turning at a steady rate since the simulation began. A value type; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "DigitalWave.h"

namespace daqmxsim {

struct EncoderSignal {
    std::string a = "PFI8", b = "PFI10", z = "PFI9";  // terminals of the device
    double cyclesPerSecond = 0;                       // negative: turning backwards
    uint64_t cyclesPerIndex = 0;                      // 0: no index pulse

    // The phase on that terminal ("PFI8"), or null when the encoder does not drive it.
    std::shared_ptr<const DigitalWave> waveOn(const std::string& terminal) const;
    int direction() const { return cyclesPerSecond < 0 ? -1 : 1; }
};

}  // namespace daqmxsim
