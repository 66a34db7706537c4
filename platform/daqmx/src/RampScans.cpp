#include "RampScans.h"

#include <algorithm>

namespace daqmxsim {

std::optional<RampScans> RampScans::of(const std::vector<SampledChannel>& channels) {
    if (channels.empty()) return std::nullopt;
    RampScans ramps;
    for (const SampledChannel& ch : channels) {
        const SignalSpec& s = ch.signal;
        const uint64_t codes = static_cast<uint64_t>(ch.quantizer.maxCode()) + 1;
        const uint64_t period = s.rampPeriod ? s.rampPeriod : codes;
        if (s.kind != SignalSpec::Kind::Ramp || !s.rampInCodes || period > codes)
            return std::nullopt;
        ramps.low_.push_back(ch.quantizer.low());
        ramps.lsb_.push_back(ch.quantizer.lsb());
        ramps.period_.push_back(period);
        ramps.offset_.push_back(static_cast<uint64_t>(s.rampOffset));
    }
    ramps.codes_.resize(channels.size());
    ramps.counts_.resize(channels.size());
    return ramps;
}

void RampScans::render(uint64_t firstTick, uint64_t count, double* out) {
    for (size_t c = 0; c < codes_.size(); ++c) codes_[c] = (firstTick + offset_[c]) % period_[c];
    while (count > 0) {
        const uint64_t run = runLength(count);
        renderRun(run, out);
        advance(run);
        out += run * codes_.size();
        count -= run;
    }
}

uint64_t RampScans::runLength(uint64_t limit) const {
    for (size_t c = 0; c < codes_.size(); ++c) limit = std::min(limit, period_[c] - codes_[c]);
    return limit;
}

namespace {

// Channels [first, first + W) of `scans` scans: their constants and counts live in registers
// for the whole run, so each sample costs one multiply, one add and its store.
template <size_t W>
void renderGroup(const double* low, const double* lsb, const double* counts, size_t first,
                 size_t stride, uint64_t scans, double* out) {
    double l[W], s[W], k[W];
    for (size_t c = 0; c < W; ++c) {
        l[c] = low[first + c];
        s[c] = lsb[first + c];
        k[c] = counts[first + c];
    }
    out += first;
    // Codes stay far below 2^53, so the counts are exact and each value is low + code * lsb,
    // as the per-channel rendering computes it.
    for (uint64_t j = 0; j < scans; ++j, out += stride) {
        for (size_t c = 0; c < W; ++c) {
            out[c] = l[c] + k[c] * s[c];
            k[c] += 1.0;
        }
    }
}

// Scans per pass, so that the rows a pass writes stay in the first-level cache (16 KiB).
constexpr uint64_t kBlockBytes = 16 * 1024;

}  // namespace

void RampScans::renderRun(uint64_t scans, double* out) {
    const size_t n = codes_.size();
    const uint64_t block = std::max<uint64_t>(1, kBlockBytes / (n * sizeof(double)));
    for (uint64_t done = 0; done < scans; done += block) {
        const uint64_t m = std::min(block, scans - done);
        for (size_t c = 0; c < n; ++c) counts_[c] = static_cast<double>(codes_[c] + done);
        size_t c = 0;
        for (; c + 8 <= n; c += 8)
            renderGroup<8>(low_.data(), lsb_.data(), counts_.data(), c, n, m, out);
        for (; c + 4 <= n; c += 4)
            renderGroup<4>(low_.data(), lsb_.data(), counts_.data(), c, n, m, out);
        for (; c < n; ++c) renderGroup<1>(low_.data(), lsb_.data(), counts_.data(), c, n, m, out);
        out += m * n;
    }
}

void RampScans::advance(uint64_t scans) {
    for (size_t c = 0; c < codes_.size(); ++c) {
        codes_[c] += scans;
        if (codes_[c] == period_[c]) codes_[c] = 0;
    }
}

}  // namespace daqmxsim
