/*
 * Turns the settings of a counter output channel into whole ticks of one timebase. pulseSpecOf()
 * branches on the channel type: frequency and time pulses go through timedPulse(), which picks the
 * timebase, while tick pulses keep their counts and take the rate from the source terminal or the
 * rate setting. Both paths refuse halves shorter than two ticks, and the idle level is filled in
 * last.
 */
#include "PulseSpec.h"

#include <cmath>

#include "DaqError.h"

namespace daqmxsim {

namespace {

// Each half of a pulse lasts at least this many ticks of the timebase.
constexpr double kMinTicks = 2;

// A 32-bit counter gives 4294967295. A 64-bit shift by 64 is undefined, hence the separate case.
uint64_t maxTicks(const DeviceModel& model) {
    return model.counterBits >= 64 ? UINT64_MAX : (uint64_t{1} << model.counterBits) - 1;
}

}  // namespace

std::optional<double> timebaseRate(const std::string& terminal) {
    static const std::pair<const char*, double> known[] = {{"100MHzTimebase", 100e6},
                                                           {"80MHzTimebase", 80e6},
                                                           {"20MHzTimebase", 20e6},
                                                           {"100kHzTimebase", 100e3}};
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare "20MHzTimebase" is kept
    // whole.
    std::string name = terminal.substr(terminal.rfind('/') + 1);
    for (const auto& [text, rate] : known)
        if (name.size() == std::string(text).size() &&
            std::equal(name.begin(), name.end(), text,
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return rate;
    return std::nullopt;
}

// timedPulse() relies on this order: it takes the front as fastest and the back as slowest, and
// settles on the first rate that fits.
std::vector<double> counterTimebases(const DeviceModel& model) {
    return {model.counterTimebase, 20e6, 100e3};
}

PulseSpec timedPulse(const DeviceModel& model, double high, double low, double delay,
                     const char* property) {
    const auto timebases = counterTimebases(model);
    const double fastest = timebases.front(), slowest = timebases.back();
    // The negated comparisons also catch NaN. Ticks are tested unrounded, so 15 ns at 100 MHz, 1.5
    // ticks, is refused instead of rounding up to 2. The hint for that timebase is 25 MHz, two
    // ticks for each half.
    if (!(high > 0) || !(low > 0) || !std::isfinite(high + low) || high * fastest < kMinTicks ||
        low * fastest < kMinTicks)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property(property)
            .requested(high + low > 0 ? 1 / (high + low) : 0.0)
            .hint("Maximum Value: " + formatValue(fastest / (2 * kMinTicks)));
    // The fastest timebase whose whole period fits the counter gives the finest steps. With 32
    // bits a 60 s period needs 6e9 ticks at 100 MHz, too many, but 1.2e9 at 20 MHz.
    for (double tb : timebases) {
        const double h = std::round(high * tb), l = std::round(low * tb);
        if (h + l > static_cast<double>(maxTicks(model))) continue;
        // A slower timebase would make the short half shorter still, so the search ends here and
        // the error below is thrown.
        if (h < kMinTicks || l < kMinTicks) break;
        const double d = std::round(std::max(0.0, delay) * tb);
        return {tb,
                static_cast<uint64_t>(d),
                {static_cast<uint64_t>(h), static_cast<uint64_t>(l)},
                false};
    }
    throw DaqError(DAQmxErrorInvalidAttributeValue)
        .property(property)
        .requested(1 / (high + low))
        .hint("Minimum Value: " + formatValue(slowest / static_cast<double>(maxTicks(model))));
}

PulseSpec pulseSpecOf(const CounterChannel& ch, const DeviceModel& model) {
    PulseSpec spec;
    switch (ch.type()) {
        case DAQmx_Val_Pulse_Freq: {
            // At 1000 Hz and duty 0.25 the halves are 0.25 ms and 0.75 ms. A zero frequency gives
            // an infinite or NaN time, which timedPulse() refuses.
            const double f = ch.realOf(DAQmx_CO_Pulse_Freq);
            const double duty = ch.realOf(DAQmx_CO_Pulse_DutyCyc);
            spec = timedPulse(model, duty / f, (1 - duty) / f,
                              ch.realOf(DAQmx_CO_Pulse_Freq_InitialDelay), "DAQmx_CO_Pulse_Freq");
            break;
        }
        case DAQmx_Val_Pulse_Time:
            spec = timedPulse(
                model, ch.realOf(DAQmx_CO_Pulse_HighTime), ch.realOf(DAQmx_CO_Pulse_LowTime),
                ch.realOf(DAQmx_CO_Pulse_Time_InitialDelay), "DAQmx_CO_Pulse_HighTime");
            break;
        default: {
            const std::string& source = ch.textOf(DAQmx_CO_CtrTimebaseSrc);
            // A known internal terminal overrides the rate setting, which counts for other
            // sources.
            spec.timebase = timebaseRate(source).value_or(ch.realOf(DAQmx_CO_CtrTimebaseRate));
            spec.delay = ch.countOf(DAQmx_CO_Pulse_Ticks_InitialDelay);
            spec.shape = {ch.countOf(DAQmx_CO_Pulse_HighTicks),
                          ch.countOf(DAQmx_CO_Pulse_LowTicks)};
            const auto minTicks = static_cast<std::uint64_t>(kMinTicks);
            if (spec.shape.high < minTicks || spec.shape.low < minTicks)
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property(spec.shape.high < minTicks ? "DAQmx_CO_Pulse_HighTicks"
                                                         : "DAQmx_CO_Pulse_LowTicks")
                    .requested(std::to_string(std::min(spec.shape.high, spec.shape.low)))
                    .hint("Minimum Value: 2");
            // PulseTrain divides by this rate, so zero, negative and NaN must stop here.
            if (!(spec.timebase > 0))
                throw DaqError(DAQmxErrorInvalidAttributeValue)
                    .property("DAQmx_CO_CtrTimebaseRate")
                    .requested(spec.timebase)
                    .hint("Timebase Source: " + source);
        }
    }
    // Set after the switch because timedPulse() returns a whole spec with idleHigh false.
    spec.idleHigh = ch.enumOf(DAQmx_CO_Pulse_IdleState) == DAQmx_Val_High;
    return spec;
}

}  // namespace daqmxsim
