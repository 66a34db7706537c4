// Rate 1/n convolutional codes from octal generator polynomials, for the tests: trellis tables
// in the module's layout and an independent shift-register encoder.
#pragma once

#include <string>
#include <vector>

struct TrellisTables {
    int k = 1;
    int n = 0;
    int states = 0;
    std::vector<double> outputs;     // position u x states + s
    std::vector<double> nextStates;  // same layout
};

class ConvolutionalCode {
  public:
    // Generators as octal digits, the most significant tap on the newest bit ("171", "133").
    ConvolutionalCode(int constraintLength, const std::vector<std::string>& octalGenerators);

    TrellisTables trellis() const;

    // Encodes from the all-zero register; `finalState` gets the register without its oldest
    // bit, the newest bit most significant.
    std::vector<double> encode(const std::vector<double>& bits, double& finalState) const;

  private:
    int tap(std::size_t generator, int age) const;

    int constraintLength_;
    std::vector<unsigned> generators_;
};
