// Calls of the vantresk module through the host's loader, for the tests.
#pragma once

#include <vector>

#include "ConvolutionalCode.h"
#include "host/ZubModule.h"

// columnMajor must hold no more than m times n values, as they are copied without a check. With m
// = 2, {1, 2, 3, 4} puts 1 and 2 in the first column.
ZyArrayPtr matrix(std::size_t m, std::size_t n, const std::vector<double>& columnMajor);
ZyArrayPtr row(const std::vector<double>& values);
ZyArrayPtr scalar(double value);
std::vector<double> values(const zyArray* array);

struct VantreskInputs {
    std::vector<double> bits;
    TrellisTables trellis;
    double initialState = 0;
};

class VantreskHost {
  public:
    std::vector<ZyArrayPtr> call(int nlhs, const VantreskInputs& inputs) const;
    // Takes the arrays as they are, in any number or shape.
    std::vector<ZyArrayPtr> call(int nlhs, const std::vector<ZyArrayPtr>& inputs) const;

  private:
    ZubModule module_{VANTRESK_MODULE};
};
