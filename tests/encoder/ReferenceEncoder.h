// The encoder's loop written plainly from its description, with the lookups checked, as the
// oracle of the differential tests.
#pragma once

#include <string>
#include <vector>

#include "ConvolutionalCode.h"

struct Encoded {
    std::vector<double> bits;
    double state = 0;
    std::string error;  // the identifier of the first failing lookup, empty when none
};

Encoded referenceEncode(const TrellisTables& trellis, const std::vector<double>& input,
                        double initialState);
