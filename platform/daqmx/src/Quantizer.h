// Clipping to a channel's range and rounding to its converter's codes. An immutable value; any
// thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DeviceModel.h"

namespace daqmxsim {

class Quantizer {
  public:
    Quantizer(VoltageRange range, int bits);
    // Inline: it runs once per sample in the render loops.
    double apply(double value) const {
        double code = std::nearbyint((value - low_) * invLsb_);
        code = std::clamp(code, 0.0, static_cast<double>(maxCode_));
        return low_ + code * lsb_;
    }
    int64_t maxCode() const { return maxCode_; }
    double low() const { return low_; }
    double lsb() const { return lsb_; }

  private:
    double low_, lsb_, invLsb_;
    int64_t maxCode_;
};

}  // namespace daqmxsim
