#include "kit/Range.h"

namespace daqkit {

Range::Range(double min, double max) : max(max), min(min) {}

Range::~Range() = default;

}  // namespace daqkit
