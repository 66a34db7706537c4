#include "AiConversion.h"

#include <algorithm>

namespace daqmxsim {

Quantizer signalQuantizer(const AiChannel& channel) {
    if (!channel.reading().sensor) return Quantizer(channel.range(), channel.resolution());
    return Quantizer({-0x1p20, 0x1p20}, 51);
}

VoltageRange signalLimits(const AiChannel& channel) {
    const AiReading& r = channel.reading();
    if (!r.sensor) return {channel.requestedMin(), channel.requestedMax()};
    const double a = r.toQuantity(r.min), b = r.toQuantity(r.max);
    return {std::min(a, b), std::max(a, b)};
}

std::vector<double> rawToVolts(const Quantizer& q) {
    const double middle = static_cast<double>(q.maxCode() + 1) / 2;
    return {q.low() + middle * q.lsb(), q.lsb()};
}

AiConversion::AiConversion(const std::vector<AiChannel>& channels) {
    channels_.reserve(channels.size());
    for (const auto& ch : channels) {
        Quantizer q(ch.range(), ch.resolution());
        channels_.push_back({q, (q.maxCode() + 1) / 2, ch.reading()});
        plain_ = plain_ && ch.reading().volts();
        bits_ = std::max(bits_, ch.resolution());
    }
}

template <class F>
void AiConversion::each(double* values, uint64_t count, bool byScan, F f) const {
    const size_t n = channels_.size();
    for (size_t c = 0; c < n; ++c) {
        double* v = byScan ? values + c : values + c * count;
        const size_t stride = byScan ? n : 1;
        for (uint64_t i = 0; i < count; ++i) f(c, v[i * stride]);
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
}

void AiConversion::renderedToReadings(double* values, uint64_t count, bool byScan) const {
    if (plain_) return;
    each(values, count, byScan,
         [this](size_t c, double& v) { v = channels_[c].reading.fromVolts(volts(c, v)); });
}

std::vector<double> AiConversion::coefficients(size_t channel) const {
    return rawToVolts(channels_[channel].quantizer);
}

}  // namespace daqmxsim
