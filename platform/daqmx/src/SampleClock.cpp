/*
 * Works out the rates a device can run at by dividing a timebase by a whole number from 1 to
 * kMaxDivisor. AI and convert rates are coerced upward, AO and digital rates to the nearest
 * divisor. A model without timebases uses DDS steps for AI sampling and leaves AO and convert
 * requests unchanged.
 */
#include "SampleClock.h"

#include <algorithm>
#include <cmath>

namespace daqmxsim {

namespace {

constexpr double kMaxDivisor = 4294967295.0;
constexpr double kSettling = 10e-6;

// Takes the first timebase whose divisor fits, so the slowest belongs last. For 15 MHz from 100
// MHz the quotient is 6.67: roundUp divides by 6 (16.7 MHz), nearest by 7 (14.3 MHz). The list
// must not be empty.
double divide(const std::vector<double>& timebases, double requested, bool roundUp) {
    for (double tb : timebases) {
        double exact = tb / requested;
        // The 1e-9 keeps a quotient such as 2.9999999999 from dropping to 2.
        double divisor = roundUp ? std::floor(exact + 1e-9) : std::nearbyint(exact);
        if (divisor < 1) divisor = 1;
        if (divisor <= kMaxDivisor) return tb / divisor;
    }
    return timebases.back() / kMaxDivisor;
}

}  // namespace

double maxAiSampleRate(const AiModel& ai, int channels) {
    if (ai.simultaneous || channels <= 1) return ai.maxSingleRate;
    return ai.maxAggregateRate / channels;
}

double minAiSampleRate(const AiModel& ai) {
    if (ai.minRate > 0 || ai.timebases.empty()) return ai.minRate;
    return ai.timebases.back() / kMaxDivisor;
}

double coerceAiRate(const AiModel& ai, double requested) {
    if (ai.timebases.empty()) {
        double step = requested < ai.ddsSplit ? ai.ddsStepLow : ai.ddsStepHigh;
        // With a step of 0.1, 10.05 becomes 10.1; the 1e-6 keeps a request already on a step from
        // moving up one.
        return std::ceil(requested / step - 1e-6) * step;
    }
    return divide(ai.timebases, requested, true);
}

double coerceAoRate(const AoModel& ao, double requested) {
    if (ao.timebases.empty()) return requested;
    return divide(ao.timebases, requested, false);
}

double coerceDigitalRate(double requested) {
    return divide({kDigitalTimebase}, requested, false);
}

double minDigitalSampleRate() {
    return kDigitalTimebase / kMaxDivisor;
}

double minAoSampleRate(const AoModel& ao) {
    return ao.timebases.empty() ? 0.0 : ao.timebases.back() / kMaxDivisor;
}

double maxConvertRate(const AiModel& ai, int channels) {
    return channels <= 1 ? ai.maxSingleRate : ai.maxAggregateRate;
}

double defaultConvertRate(const AiModel& ai, int channels, double sampleRate) {
    double fastest = maxConvertRate(ai, channels);
    // At a fastest rate of 250 kHz this is 1 / (4 us + 10 us), about 71.4 kHz; four channels
    // sampled at 20 kHz need 80 kHz, which then wins.
    double settled = 1.0 / (1.0 / fastest + kSettling);
    double needed = sampleRate * std::max(channels, 1);
    // Coercion rounds upward and could pass the limit, hence the outer min.
    return std::min(fastest, coerceConvertRate(ai, std::max(settled, needed)));
}

double coerceConvertRate(const AiModel& ai, double requested) {
    if (ai.timebases.empty()) return requested;
    return divide(ai.timebases, requested, true);
}

}  // namespace daqmxsim
