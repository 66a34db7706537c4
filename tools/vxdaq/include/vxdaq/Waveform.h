// Waveforms to generate, as written after --wave: sine|square|triangle|dc[:AMPL[:FREQ[:OFFSET]]]
// (amplitude in volts, default 1; frequency in hertz, default 10; offset in volts, default 0;
// for dc the amplitude is the level).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vxdaq {

struct Waveform {
    enum class Shape { Sine, Square, Triangle, Dc };
    Shape shape = Shape::Sine;
    double amplitude = 1;
    double frequency = 10;
    double offset = 0;

    // The value at time t seconds.
    double at(double t) const;
};

// UsageError naming the part that cannot be read.
Waveform parseWaveform(std::string_view text);

// scans x channels values, interleaved by scan, the same wave on every channel.
std::vector<double> sampleWaveform(const Waveform& wave, double rate, std::size_t scans,
                                   std::size_t channels);

}  // namespace vxdaq
