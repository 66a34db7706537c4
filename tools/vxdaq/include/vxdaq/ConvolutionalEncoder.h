// Rate 1/n convolutional encoding: the generator polynomials, given in octal as users write
// them ("171,133"), become the trellis tables of the encoder module vantresk, which the
// numeric host loads and calls. The register holds the newest K - 1 input bits, the newest
// most significant; a generator's most significant tap is on the bit coming in.
//
// Thread-safety: a Trellis is a plain value; an encoder may be used from one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/ZubModule.h"

namespace vxdaq {

struct Trellis {
    int k = 1;  // input bits per symbol
    int n = 0;  // output bits per symbol: one per generator
    int states = 0;
    std::vector<double> outputs;     // S x 2^k, column-major: input u, state s at u x S + s
    std::vector<double> nextStates;  // same layout
};

// "171,133" as the octal numbers written; UsageError for anything else.
std::vector<std::int32_t> parseGenerators(std::string_view text);
// UsageError for K outside 1 to 16, no generator or more than 16, a generator that is not
// octal, is zero or reaches beyond K taps.
Trellis makeTrellis(int constraintLength, const std::vector<std::int32_t>& octalGenerators);

class ConvolutionalEncoder {
  public:
    // ZubLoadError when the module cannot be loaded.
    explicit ConvolutionalEncoder(const std::string& modulePath);

    // The encoded bits (n per input bit) from the all-zero state; ZubCallError when the
    // module refuses the call.
    std::vector<std::uint8_t> encode(const Trellis& trellis,
                                     const std::vector<std::uint8_t>& bits) const;

  private:
    ZubModule module_;
};

}  // namespace vxdaq
