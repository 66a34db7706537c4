/*
 * Takes small arrays from calloc and those of 2 MiB or more from the block cache; mappedBytes_
 * records which, so that the destructor returns the memory the same way.
 */
#include "host/ZyBuffer.h"

#include <cstdint>
#include <cstdlib>

#include "ZyBlockCache.h"

namespace {

constexpr std::size_t kMapFrom = std::size_t{2} << 20;

}  // namespace

ZyBuffer::~ZyBuffer() {
    if (mappedBytes_ != 0)
        ZyBlockCache::instance().release(data_, mappedBytes_);
    else
        std::free(data_);
}

bool ZyBuffer::allocate(std::size_t count) {
    if (count > SIZE_MAX / sizeof(double)) return false;
    const std::size_t bytes = count * sizeof(double);
    if (bytes < kMapFrom) {
        data_ = static_cast<double*>(std::calloc(count, sizeof(double)));
        return data_ != nullptr;
    }
    data_ = static_cast<double*>(ZyBlockCache::instance().acquire(bytes));
    if (!data_) return false;
    // Set only on success: after a failed acquire the destructor frees a null pointer, which does
    // nothing.
    mappedBytes_ = bytes;
    return true;
}
