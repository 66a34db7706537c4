#include "AoStream.h"

#include <algorithm>
#include <cmath>

namespace daqmxsim {

namespace {

// Generated samples stay readable for loopback this long after they are output.
constexpr uint64_t kMinHistory = 65536;
constexpr uint64_t kMaxHistory = uint64_t{1} << 20;

}  // namespace

double clip(double value, const VoltageRange& range, int32& warning) {
    if (value > range.high) {
        warning = DAQmxWarningSampValCoercedToMax;
        return range.high;
    }
    if (value < range.low) {
        warning = DAQmxWarningSampValCoercedToMin;
        return range.low;
    }
    return value;
}

AoStream::AoStream(Config config)
    : cfg_(config),
      capacity_(cfg_.regenerate
                    ? std::max<uint64_t>(cfg_.bufferSize, 1)
                    : cfg_.bufferSize + std::clamp(cfg_.bufferSize, kMinHistory, kMaxHistory)),
      ring_(capacity_ * static_cast<uint64_t>(cfg_.channels), 0.0) {}

void AoStream::start(int64_t startTime) {
    startTime_ = startTime;
}

void AoStream::trigger(int64_t firstSample) {
    triggered_ = true;
    firstSample_ = firstSample;
}

void AoStream::sync(int64_t now, bool unpaced) {
    if (!triggered_ || ranDry_) return;
    uint64_t limit = cfg_.finite ? cfg_.total : UINT64_MAX;
    if (unpaced) {
        generated_ = std::min(written_, limit);
        return;
    }
    if (now < firstSample_) return;
    auto ticks = static_cast<uint64_t>(
        std::floor(static_cast<long double>(now - firstSample_) * cfg_.rate / 1e9L + 1e-7L));
    uint64_t target = std::min(ticks, limit);
    if (!cfg_.regenerate && target > written_) {
        generated_ = written_;
        ranDry_ = true;
        return;
    }
    generated_ = std::max(generated_, target);
}

uint64_t AoStream::space() const {
    uint64_t queued = written_ - std::min(written_, generated_);
    return cfg_.bufferSize > queued ? cfg_.bufferSize - queued : 0;
}

uint64_t AoStream::write(const double* data, uint64_t count, uint64_t stride, bool byScan,
                         const std::vector<VoltageRange>& ranges, int32& clipped) {
    uint64_t n = std::min(count, space());
    const auto channels = static_cast<uint64_t>(cfg_.channels);
    for (uint64_t i = 0; i < n; ++i) {
        double* slot = &ring_[((written_ + i) % capacity_) * channels];
        for (uint64_t c = 0; c < channels; ++c)
            slot[c] =
                clip(byScan ? data[i * channels + c] : data[c * stride + i], ranges[c], clipped);
    }
    written_ += n;
    return n;
}

double AoStream::sample(int channel, uint64_t index) const {
    if (cfg_.regenerate)
        index %= std::min(written_, capacity_);
    else if (index + capacity_ < written_)
        index = written_ - capacity_;
    return ring_[(index % capacity_) * static_cast<uint64_t>(cfg_.channels) + channel];
}

std::optional<double> AoStream::valueAt(int channel, double time) const {
    double first = static_cast<double>(firstSample_) * 1e-9;
    if (!triggered_ || written_ == 0 || time < first) return std::nullopt;
    // Sample k is on the output from tick k on; after the last written one the output holds.
    auto index = static_cast<uint64_t>(std::floor((time - first) * cfg_.rate + 1e-7));
    uint64_t last = cfg_.regenerate ? index : std::min(index, written_ - 1);
    if (cfg_.finite) last = std::min(last, cfg_.total - 1);
    return sample(channel, last);
}

std::optional<double> AoStream::lastGenerated(int channel) const {
    if (generated_ == 0) return std::nullopt;
    return sample(channel, generated_ - 1);
}

}  // namespace daqmxsim
