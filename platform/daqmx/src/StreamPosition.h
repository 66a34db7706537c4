// Where the reads of a clocked AI task start (DAQmx_Read_RelativeTo and _Offset) and whether
// its acquisition may overwrite samples not read yet (DAQmx_Read_OverWrite); where the writes to
// an output buffer go (DAQmx_Write_RelativeTo and _Offset). Value types, part of their task.
#pragma once

#include <cstdint>
#include <string>

#include "DaqError.h"
#include "NIDAQmx.h"

namespace daqmxsim {

struct ReadPosition {
    int32 relativeTo = DAQmx_Val_CurrReadPos;
    int32 offset = 0;
    int32 overwrite = DAQmx_Val_DoNotOverwriteUnreadSamps;
};

struct WritePosition {
    int32 relativeTo = DAQmx_Val_CurrWritePos;
    int32 offset = 0;
};

// The sample `offset` after `base`; `negative` (the read's or the write's status) for one before
// the first.
inline uint64_t samplePosition(int64_t base, int32 offset, int32 negative) {
    const int64_t position = base + offset;
    if (position < 0)
        throw DaqError(negative)
            .hint("Position: " + std::to_string(base))
            .hint("Offset: " + std::to_string(offset));
    return static_cast<uint64_t>(position);
}

}  // namespace daqmxsim
