// A summary of any number of scans in fixed memory, for drawing: the scans fall into at most
// `bins` bins of equal width (a power of two of scans), each keeping the lowest and highest
// value of every channel. When the bins are full, neighbours merge and the width doubles, so
// every extreme value stays visible however long the acquisition ran.
//
// Thread-safety: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vxdaq {

class MinMaxDecimator {
  public:
    MinMaxDecimator(std::size_t channels, std::size_t bins);

    // count scans, interleaved by scan.
    void add(const double* scans, std::size_t count);

    std::size_t channels() const { return channels_; }
    std::uint64_t scans() const { return scans_; }
    // Scans per bin: 1, 2, 4, ...
    std::uint64_t binWidth() const { return width_; }
    // Bins in use; bin i covers the scans from i x binWidth() on.
    std::size_t binCount() const { return used_; }
    double low(std::size_t bin, std::size_t channel) const {
        return low_[bin * channels_ + channel];
    }
    double high(std::size_t bin, std::size_t channel) const {
        return high_[bin * channels_ + channel];
    }

  private:
    void mergePairs();

    std::size_t channels_;
    std::size_t bins_;
    std::uint64_t width_ = 1;
    std::uint64_t scans_ = 0;
    std::uint64_t inLast_ = 0;  // scans in the bin being filled
    std::size_t used_ = 0;
    std::vector<double> low_;
    std::vector<double> high_;
};

}  // namespace vxdaq
