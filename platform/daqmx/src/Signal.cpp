/*
 * Computes the voltage of each sample from its place on the grid and writes it, quantized, into
 * the caller's array. renderSignal picks a renderer by the signal's kind; periodic waves and
 * loopback work from time, ramps and noise from the tick. No renderer carries anything from one
 * call to the next, so a run split over several calls continues where the grid says. A FullScale
 * signal has to pass through withinLimits first to get its amplitude and offset from the channel's
 * limits.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace daqmxsim {

namespace {

// A uniform value in [-1, 1) that depends only on seed and tick (splitmix64).
inline double noiseAt(uint64_t seed, uint64_t tick) {
    // Seed and tick together form the state that the following steps mix, so any sample's noise
    // can be found without computing those before it.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + tick + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps 53 bits, which a double holds exactly; scaling by 2^-52 gives [0, 2) and the
    // subtraction moves that to [-1, 1).
    return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
}

double fraction(double x) {
    // floor rather than truncation, so negative phases work: -0.25 gives 0.75.
    return x - std::floor(x);
}

template <class Wave>
void renderWave(const SignalSpec& s, const Quantizer& q, const SampleGrid& g, size_t count,
                double* out, size_t stride, Wave wave) {
    // Phase is counted in cycles. Each sample multiplies its index by the step instead of adding
    // to a running sum, so rounding errors do not build up over a long run.
    const double cycles0 = s.frequency * g.firstTime + s.phaseDegrees / 360.0;
    const double cyclesPerSample = s.frequency * g.period;
    // Tested once outside the loop, so a clean signal pays nothing for noise.
    if (s.noise == 0.0) {
        for (size_t i = 0; i < count; ++i)
            out[i * stride] = q.apply(
                s.offset + s.amplitude * wave(cycles0 + static_cast<double>(i) * cyclesPerSample));
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        double v =
            s.offset + s.amplitude * wave(cycles0 + static_cast<double>(i) * cyclesPerSample);
        out[i * stride] = q.apply(v + s.noise * noiseAt(s.seed, g.firstTick + i));
    }
}

void renderRampCodes(const SignalSpec& s, const Quantizer& q, const SampleGrid& g, size_t count,
                     double* out, size_t stride) {
    const uint64_t codes = static_cast<uint64_t>(q.maxCode()) + 1;
    // A period of zero means one full pass over the converter's codes.
    const uint64_t period = s.rampPeriod ? s.rampPeriod : codes;
    // With 65536 codes, tick 65530 and offset 10, the run starts at code 4.
    uint64_t code = (g.firstTick + static_cast<uint64_t>(s.rampOffset)) % period;
    const double low = q.low(), lsb = q.lsb();
    if (period > codes) {  // a longer period runs past the top of the range
        for (size_t i = 0; i < count; ++i) {
            out[i * stride] = q.apply(low + static_cast<double>(code) * lsb);
            if (++code == period) code = 0;
        }
        return;
    }
    // Runs between wraps, so the inner loop has no branch and vectorises.
    for (size_t i = 0; i < count;) {
        // A run ends at the wrap or at the last sample, whichever comes first. With period 1000,
        // code 990 and 25 samples, the runs are 10 and 15 long. The values skip q.apply because
        // the period is at most the number of codes, so each one already lies on a code.
        size_t run = static_cast<size_t>(std::min<uint64_t>(count - i, period - code));
        const double first = static_cast<double>(code);  // codes are exact in a double
        double* dest = out + i * stride;
        for (size_t j = 0; j < run; ++j)
            dest[j * stride] = low + (first + static_cast<double>(j)) * lsb;
        i += run;
        code = 0;
    }
}

void renderRampVolts(const SignalSpec& s, const Quantizer& q, const SampleGrid& g, size_t count,
                     double* out, size_t stride) {
    // Without a period the largest count stands in, so the ramp in practice does not wrap.
    const uint64_t period = s.rampPeriod ? s.rampPeriod : UINT64_MAX;
    uint64_t step = (g.firstTick + static_cast<uint64_t>(s.rampOffset)) % period;
    for (size_t i = 0; i < count; ++i) {
        out[i * stride] = q.apply(s.rampStart + s.rampStep * static_cast<double>(step));
        if (++step == period) step = 0;
    }
}

void renderDc(const SignalSpec& s, const Quantizer& q, const SampleGrid& g, size_t count,
              double* out, size_t stride) {
    if (s.noise != 0.0) {
        for (size_t i = 0; i < count; ++i)
            out[i * stride] = q.apply(s.offset + s.noise * noiseAt(s.seed, g.firstTick + i));
        return;
    }
    // A constant needs quantizing only once.
    const double v = q.apply(s.offset);
    if (stride == 1) {
        std::fill(out, out + count, v);
        return;
    }
    for (size_t i = 0; i < count; ++i) out[i * stride] = v;
}

void renderNoise(const SignalSpec& s, const Quantizer& q, const SampleGrid& g, size_t count,
                 double* out, size_t stride) {
    for (size_t i = 0; i < count; ++i)
        out[i * stride] = q.apply(s.offset + s.amplitude * noiseAt(s.seed, g.firstTick + i));
}

void renderLoopback(const SignalSpec& s, const AnalogSource* source, const Quantizer& q,
                    const SampleGrid& g, size_t count, double* out, size_t stride) {
    for (size_t i = 0; i < count; ++i) {
        // A loopback without a source reads 0 V, plus any noise. The source is asked by time,
        // while the noise goes by tick.
        double v = source ? source->valueAt(g.firstTime + static_cast<double>(i) * g.period) : 0.0;
        if (s.noise != 0.0) v += s.noise * noiseAt(s.seed, g.firstTick + i);
        out[i * stride] = q.apply(v);
    }
}

}  // namespace

void renderSignal(const SignalSpec& s, const AnalogSource* loopback, const Quantizer& q,
                  const SampleGrid& g, size_t count, double* out, size_t stride) {
    using Kind = SignalSpec::Kind;
    switch (s.kind) {
        // FullScale is drawn here with whatever amplitude and offset it holds.
        case Kind::Sine:
        case Kind::FullScale:
            renderWave(s, q, g, count, out, stride,
                       [](double c) { return std::sin(2.0 * std::numbers::pi * c); });
            break;
        case Kind::Square: {
            const double duty = s.duty;
            // With duty 0.25, 1.1 cycles is high and 1.3 cycles is low.
            renderWave(s, q, g, count, out, stride,
                       [duty](double c) { return fraction(c) < duty ? 1.0 : -1.0; });
            break;
        }
        case Kind::Triangle:
            renderWave(s, q, g, count, out, stride, [](double c) {
                // The quarter-cycle shift makes the triangle start like a sine: 0 cycles gives 0,
                // 0.25 gives 1 and 0.75 gives -1.
                double f = fraction(c + 0.25);
                return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
            });
            break;
        case Kind::Dc:
            renderDc(s, q, g, count, out, stride);
            break;
        case Kind::Noise:
            renderNoise(s, q, g, count, out, stride);
            break;
        case Kind::Ramp:
            if (s.rampInCodes)
                renderRampCodes(s, q, g, count, out, stride);
            else
                renderRampVolts(s, q, g, count, out, stride);
            break;
        case Kind::Loopback:
            renderLoopback(s, loopback, q, g, count, out, stride);
            break;
    }
}

SignalSpec withinLimits(const SignalSpec& signal, int channel, double low, double high) {
    if (signal.kind != SignalSpec::Kind::FullScale) return signal;
    SignalSpec s = signal;
    // Limits of 0 and 10 give offset 5, amplitude 3 and noise 0.5, so the signal stays between 1.5
    // and 8.5. The spec's own amplitude, offset and noise are replaced; its frequency is kept.
    const double span = high - low;
    s.kind = SignalSpec::Kind::Sine;
    s.offset = low + span / 2;
    // With the noise and the converter's rounding, still within the limits.
    s.amplitude = span * 0.3;
    s.noise = span * 0.05;
    s.phaseDegrees = signal.phaseDegrees + 45.0 * channel;
    // A seed of its own keeps a channel's noise from repeating its neighbour's.
    s.seed = signal.seed + static_cast<uint64_t>(channel);
    return s;
}

SignalSpec defaultSignal(int channel) {
    SignalSpec s;
    s.kind = SignalSpec::Kind::Sine;
    // The amplitude repeats after eight channels but the frequency keeps growing: channel 9 gets
    // 0.55 at 100 Hz.
    s.amplitude = 0.5 + 0.05 * (channel % 8);
    s.frequency = 10.0 * (channel + 1);
    s.phaseDegrees = 22.5 * channel;
    s.noise = 0.005;
    s.seed = static_cast<uint64_t>(channel) + 1;
    return s;
}

}  // namespace daqmxsim
