/*
 * Reduces a stream of scans of unknown length to a fixed number of bins, holding the lowest and
 * highest value per channel. add fills the bins in order; once they are full, mergePairs halves
 * their number and doubles the scans per bin, so memory stays at channels x bins.
 */
#include "vxdaq/MinMaxDecimator.h"

#include <algorithm>
#include <stdexcept>

namespace vxdaq {

MinMaxDecimator::MinMaxDecimator(std::size_t channels, std::size_t bins)
    : channels_(channels), bins_(bins), low_(channels * bins), high_(channels * bins) {
    // Merging takes bins in pairs, so an odd count would leave one over.
    if (bins < 2 || bins % 2 != 0)
        throw std::invalid_argument("a decimator needs an even number of bins, at least 2");
}

void MinMaxDecimator::add(const double* scans, std::size_t count) {
    for (std::size_t scan = 0; scan < count; ++scan, ++scans_) {
        const double* values = scans + scan * channels_;
        if (used_ == 0 || inLast_ == width_) {
            if (used_ == bins_) mergePairs();
            std::copy_n(values, channels_, low_.begin() + used_ * channels_);
            std::copy_n(values, channels_, high_.begin() + used_ * channels_);
            ++used_;
            inLast_ = 1;
            continue;
        }
        const std::size_t at = (used_ - 1) * channels_;
        for (std::size_t c = 0; c < channels_; ++c) {
            const double v = values[c];
            low_[at + c] = std::min(low_[at + c], v);
            high_[at + c] = std::max(high_[at + c], v);
        }
        ++inLast_;
    }
}

// Every bin is full when this runs, so the merged bins are full too.
void MinMaxDecimator::mergePairs() {
    // Working in place is possible because bin is never above 2 * bin: with 4 bins, 0 and 1 go to
    // 0, then 2 and 3 to 1.
    for (std::size_t bin = 0; bin < bins_ / 2; ++bin) {
        for (std::size_t c = 0; c < channels_; ++c) {
            const std::size_t to = bin * channels_ + c;
            const std::size_t a = 2 * bin * channels_ + c, b = a + channels_;
            low_[to] = std::min(low_[a], low_[b]);
            high_[to] = std::max(high_[a], high_[b]);
        }
    }
    used_ = bins_ / 2;
    width_ *= 2;
    inLast_ = width_;
}

}  // namespace vxdaq
