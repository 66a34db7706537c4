/*
 * Serves COM task memory from the C heap, turning a zero size into one byte so it still gets a
 * block.
 */
#include "com/TaskMem.h"

#include <cstdlib>

extern "C" void* CoTaskMemAlloc(std::size_t cb) {
    return std::malloc(cb ? cb : 1);
}

extern "C" void* CoTaskMemRealloc(void* pv, std::size_t cb) {
    return std::realloc(pv, cb ? cb : 1);
}

extern "C" void CoTaskMemFree(void* pv) {
    std::free(pv);
}
