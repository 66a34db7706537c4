// Whether every value of an array lies within [min, max] (NaN lies nowhere), in one pass
// without a branch per value: the check every buffered write makes before the driver sees its
// data. Pure functions; any thread.
#pragma once

#include <cstddef>

namespace nidaqmxadaptor {

// With the widest vectors the processor has.
bool allWithin(const double* data, std::size_t count, double min, double max);

// One value at a time, and on x86 with vectors of four (AVX; only where the processor has
// it): what allWithin chooses from.
bool allWithinScalar(const double* data, std::size_t count, double min, double max);
#if defined(__x86_64__) || defined(__i386__)
bool allWithinAvx(const double* data, std::size_t count, double min, double max);
#endif

}  // namespace nidaqmxadaptor
