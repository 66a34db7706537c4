// The check every read makes before it takes samples: the caller's array holds them all, or
// nothing is read. Used inside a driver call.
#pragma once

#include <cstdint>
#include <string>

#include "DaqError.h"

namespace daqmxsim {

// DAQmxErrorReadBufferTooSmall, with the sizes, when `samples` per channel of `channels` do not
// fit in `arraySize` values.
inline void checkReadArray(uint64_t samples, uint64_t channels, uInt32 arraySize) {
    const uint64_t needed = samples * channels;
    if (needed > arraySize)
        throw DaqError(DAQmxErrorReadBufferTooSmall)
            .hint("Required Size: " + std::to_string(needed))
            .hint("Array Size: " + std::to_string(arraySize));
}

}  // namespace daqmxsim
