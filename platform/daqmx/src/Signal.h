// The signal an AI channel sees, and the rendering of a run of its samples straight into the
// caller's array. Signals are values; rendering allocates nothing and keeps no state, so any
// thread may render as long as the AO source it reads (for loopback) is guarded by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "DeviceModel.h"
#include "Quantizer.h"

namespace daqmxsim {

struct SignalSpec {
    // FullScale: a sine with a little noise within the limits the channel asks for, as the
    // vendor's simulated devices give; rendered as a Sine once the limits are known.
    enum class Kind { Sine, Square, Triangle, Dc, Noise, Ramp, Loopback, FullScale };
    Kind kind = Kind::Sine;
    double amplitude = 1.0;
    double frequency = 10.0;
    double offset = 0.0;
    double phaseDegrees = 0.0;
    double noise = 0.0;  // amplitude of uniform noise added to the signal
    double duty = 0.5;   // square wave: fraction of the period spent high
    uint64_t seed = 1;
    // Ramp: value = start + step * ((tick + rampOffset) mod period). Without start and step
    // the ramp counts converter codes from the bottom of the channel's range, so every value is
    // exact and encodes its tick modulo 2^resolution.
    bool rampInCodes = true;
    double rampStart = 0.0;
    double rampStep = 0.0;
    uint64_t rampPeriod = 0;
    int64_t rampOffset = 0;
    std::string source;  // loopback: the AO channel, "Dev1/ao0"
};

// Something that had a voltage at every moment: an AO channel, for loopback.
class AnalogSource {
  public:
    virtual ~AnalogSource() = default;
    virtual double valueAt(double time) const = 0;
};

// Where the samples of one channel lie: sample i has tick firstTick + i and is taken at
// firstTime + i * period seconds.
struct SampleGrid {
    uint64_t firstTick = 0;
    double firstTime = 0.0;
    double period = 0.0;
};

// Writes count samples to out[0], out[stride], ...
void renderSignal(const SignalSpec& signal, const AnalogSource* loopback, const Quantizer& q,
                  const SampleGrid& grid, size_t count, double* out, size_t stride);

// The default signal of AI channel `channel`: a distinct sine with a little noise.
SignalSpec defaultSignal(int channel);

// The sine a FullScale signal of channel `channel` is between `low` and `high`; any other
// signal unchanged.
SignalSpec withinLimits(const SignalSpec& signal, int channel, double low, double high);

}  // namespace daqmxsim
