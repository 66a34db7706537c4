#pragma once

namespace daqkit {

// A closed interval of doubles as it crosses between the engine bridge and an adaptor. The
// bounds are kept exactly as given: a reversed range is the caller's business, not an error.
// A value type: each thread uses its own copies.
class Range {
  public:
    // Lower bound first, although it is stored second.
    Range(double min, double max);
    Range(const Range& other) = default;
    Range& operator=(const Range& other) = default;
    virtual ~Range();

    double getMin() const { return min; }
    double getMax() const { return max; }

  private:
    double max;
    double min;
};

}  // namespace daqkit
