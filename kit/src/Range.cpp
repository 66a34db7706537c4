/*
 * Stores the two bounds unsorted: Range(5, 1) keeps min 5 and max 1.
 */
#include "kit/Range.h"

namespace daqkit {

Range::Range(double low, double high) : max(high), min(low) {}

Range::~Range() = default;

}  // namespace daqkit
