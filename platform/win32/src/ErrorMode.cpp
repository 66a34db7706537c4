/*
 * Swaps the mode in one atomic step, so concurrent setters each receive the value they replaced.
 */
#include "win32/ErrorMode.h"

#include <atomic>

namespace win32 {

namespace {

std::atomic<UINT> errorMode{0};

}  // namespace

UINT SetErrorMode(UINT mode) {
    return errorMode.exchange(mode);
}

UINT GetErrorMode() {
    return errorMode.load();
}

}  // namespace win32
