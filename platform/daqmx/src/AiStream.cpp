#include "AiStream.h"

#include <algorithm>

namespace daqmxsim {

namespace {

constexpr uint64_t kUnpacedSearch = 1u << 20;
// Scans rendered per pass of an interleaved read, so that a pass over all channels stays in the
// first-level cache: about 16 KiB of samples.
constexpr uint64_t kBlockSamples = 2048;

}  // namespace

AiStream::AiStream(Config config, std::vector<SampledChannel> channels, AiConversion conversion,
                   TriggerWatch trigger, std::optional<TriggerWatch> reference)
    : cfg_(config),
      channels_(std::move(channels)),
      conversion_(std::move(conversion)),
      trigger_(std::move(trigger)),
      reference_(std::move(reference)),
      rampScans_(RampScans::of(channels_)) {}

void AiStream::sync(int64_t now, bool unpaced) {
    if (!triggerTick_) {
        uint64_t upTo = unpaced ? kUnpacedSearch : clock().tickAt(now);
        triggerTick_ = trigger_.find(cfg_.startTime, cfg_.rate, upTo);
        if (!triggerTick_) return;
    }
    if (reference_ && !referenceFound_) {
        uint64_t upTo = unpaced ? kUnpacedSearch : clock().tickAt(now);
        auto tick = reference_->find(cfg_.startTime, cfg_.rate, upTo);
        if (!tick || *tick >= upTo) return;
        // A trigger before the pre-trigger samples are in counts once they are.
        const uint64_t at = std::max(*tick, *triggerTick_ + cfg_.pretrigger);
        triggerTick_ = at - cfg_.pretrigger;
        referenceFound_ = true;
    }
    uint64_t acquired;
    if (unpaced) {
        acquired = read_ + cfg_.bufferSize;
    } else {
        uint64_t ticks = clock().tickAt(now);
        acquired = ticks > *triggerTick_ ? ticks - *triggerTick_ : 0;
    }
    if (cfg_.finite) acquired = std::min(acquired, cfg_.total);
    acquired_ = std::max(acquired_, acquired);
    if (!cfg_.finite && acquired_ - read_ > cfg_.bufferSize) overflowed_ = true;
}

void AiStream::follow(const ClockRun& clock) {
    cfg_.startTime = clock.origin;
    cfg_.rate = clock.rate;
    triggerTick_ = clock.first.value_or(0);
}

std::optional<int64_t> AiStream::timeWhenAvailable(uint64_t count) const {
    if (!triggerTick_ || (reference_ && !referenceFound_)) return std::nullopt;
    return clock().timeOf(*triggerTick_ + read_ + count);
}

AiStream::Span AiStream::take(uint64_t count) {
    Span span{triggerTick_.value_or(0) + read_, count, cfg_.startTime, cfg_.rate};
    read_ += count;
    return span;
}

bool AiStream::selfContained() const {
    return std::none_of(channels_.begin(), channels_.end(),
                        [](const SampledChannel& ch) { return ch.loopback != nullptr; });
}

void AiStream::render(const Span& span, double* out, bool byScan) const {
    const size_t n = channels_.size();
    const uint64_t tick = span.tick, count = span.count;
    if (!byScan) {
        renderChannels(span, tick, count, out, count, 1);
    } else if (rampScans_) {
        std::lock_guard<std::mutex> lock(rampLock_);
        rampScans_->render(tick, count, out);
    } else {
        const uint64_t block = std::max<uint64_t>(1, kBlockSamples / n);
        for (uint64_t done = 0; done < count; done += block)
            renderChannels(span, tick + done, std::min(block, count - done), out + done * n, 1, n);
    }
}

void AiStream::renderChannels(const Span& span, uint64_t tick, uint64_t count, double* out,
                              size_t step, size_t stride) const {
    const double period = 1.0 / span.rate;
    const double first =
        static_cast<double>(span.startTime) * 1e-9 + static_cast<double>(tick) * period;
    for (size_t c = 0; c < channels_.size(); ++c) {
        const auto& ch = channels_[c];
        SampleGrid grid{tick, first + ch.offset, period};
        renderSignal(ch.signal, ch.loopback, ch.quantizer, grid, count, out + c * step, stride);
    }
}

}  // namespace daqmxsim
