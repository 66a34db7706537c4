/*
 * Precomputes the code step and its inverse, so applying needs no division; 3 bits over 0 to 8 V
 * give a step of 1 V and a top code of 7.
 */
#include "Quantizer.h"

#include <cmath>

namespace daqmxsim {

Quantizer::Quantizer(VoltageRange range, int bits)
    : low_(range.low),
      lsb_((range.high - range.low) / std::ldexp(1.0, bits)),
      invLsb_(1.0 / lsb_),
      maxCode_((int64_t{1} << bits) - 1) {}

}  // namespace daqmxsim
