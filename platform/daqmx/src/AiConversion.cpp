/*
 * Takes sample blocks in place from what the stream renders to volts and on to readings, channel
 * by channel. The constructor copies what each channel needs, so the passes never go back to the
 * channels. A read either calls toVolts and later toReadings on the same block, or
 * renderedToReadings alone. RMS averaging comes last in both ways, on finished readings.
 */
#include "AiConversion.h"

#include <algorithm>
#include <cmath>

#include "RmsSensors.h"

namespace daqmxsim {

Quantizer signalQuantizer(const AiChannel& channel) {
    if (!channel.reading().sensor) return Quantizer(channel.range(), channel.resolution());
    // 2^21 units in 2^51 steps make the 2^-30 rounding, and the codes still fit a double's 53-bit
    // mantissa.
    return Quantizer({-0x1p20, 0x1p20}, 51);
}

VoltageRange signalLimits(const AiChannel& channel) {
    const AiReading& r = channel.reading();
    if (!r.sensor) return {channel.requestedMin(), channel.requestedMax()};
    const double a = r.toQuantity(r.min), b = r.toQuantity(r.max);
    // A falling scale swaps the ends: with reading = -2 * quantity, limits 0 and 10 become 0 and
    // -5, returned as -5 to 0.
    return {std::min(a, b), std::max(a, b)};
}

std::vector<double> rawToVolts(const Quantizer& q) {
    // A maxCode of 65535 puts the middle at 32768, the offset that code() subtracts, so code 0
    // gives back the middle voltage.
    const double middle = static_cast<double>(q.maxCode() + 1) / 2;
    return {q.low() + middle * q.lsb(), q.lsb()};
}

AiConversion::AiConversion(const std::vector<AiChannel>& channels) {
    channels_.reserve(channels.size());
    for (const auto& ch : channels) {
        Quantizer q(ch.range(), ch.resolution());
        const auto& sensor = ch.reading().sensor;
        const bool rms = sensor && isRms(sensor->measurementType());
        channels_.push_back({q, (q.maxCode() + 1) / 2, ch.reading(), rms});
        rms_ = rms_ || rms;
        // One sensor or scale clears the flag for the whole task; plain channels then pass through
        // the conversions unchanged.
        plain_ = plain_ && ch.reading().volts();
        bits_ = std::max(bits_, ch.resolution());
    }
}

template <class F>
void AiConversion::each(double* values, uint64_t count, bool byScan, F f) const {
    const size_t n = channels_.size();
    for (size_t c = 0; c < n; ++c) {
        // For two channels of three samples, channel 1 is at 1, 3, 5 by scan and at 3, 4, 5 by
        // channel.
        double* v = byScan ? values + c : values + c * count;
        const size_t stride = byScan ? n : 1;
        for (uint64_t i = 0; i < count; ++i) f(c, v[i * stride]);
    }
}

void AiConversion::toRms(double* values, uint64_t count, bool byScan) const {
    if (!rms_ || count == 0) return;
    const size_t n = channels_.size();
    const size_t stride = byScan ? n : 1;
    for (size_t c = 0; c < n; ++c) {
        if (!channels_[c].rms) continue;
        double* v = byScan ? values + c : values + c * count;
        double squares = 0;
        for (uint64_t i = 0; i < count; ++i) squares += v[i * stride] * v[i * stride];
        // Readings 1 and 7 give sqrt(50 / 2) = 5, and both samples become 5.
        const double rms = std::sqrt(squares / static_cast<double>(count));
        for (uint64_t i = 0; i < count; ++i) v[i * stride] = rms;
    }
}

void AiConversion::toVolts(double* values, uint64_t count, bool byScan) const {
    if (plain_) return;
    each(values, count, byScan, [this](size_t c, double& v) { v = volts(c, v); });
}

void AiConversion::toReadings(double* values, uint64_t count, bool byScan) const {
    if (plain_) return;
    each(values, count, byScan,
         [this](size_t c, double& v) { v = channels_[c].reading.fromVolts(v); });
    // Averaging must follow the scaling, as a scale with an offset would give another result the
    // other way round.
    toRms(values, count, byScan);
}

void AiConversion::renderedToReadings(double* values, uint64_t count, bool byScan) const {
    if (plain_) return;
    each(values, count, byScan,
         [this](size_t c, double& v) { v = channels_[c].reading.fromVolts(volts(c, v)); });
    toRms(values, count, byScan);
}

std::vector<double> AiConversion::coefficients(size_t channel) const {
    return rawToVolts(channels_[channel].quantizer);
}

}  // namespace daqmxsim
