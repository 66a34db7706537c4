// The COM task allocator: memory handed across interfaces (buffers, strings, records) that the
// receiver frees. One allocator per process, since daqcom is a shared library.
#pragma once

#include "com/Types.h"

extern "C" {
// Null when the memory cannot be had; a size of 0 gives a valid, freeable block.
void* CoTaskMemAlloc(std::size_t cb);
void* CoTaskMemRealloc(void* pv, std::size_t cb);
// Null is accepted and ignored.
void CoTaskMemFree(void* pv);
}
