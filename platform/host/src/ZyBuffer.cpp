/*
 * Gives a buffer zeroed memory from calloc when small and from an anonymous mapping when large. A
 * nonzero mappedBytes_ records the mapping and tells the destructor how to release it.
 */
#include "host/ZyBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kMapFrom = std::size_t{2} << 20;

}  // namespace

ZyBuffer::~ZyBuffer() {
    if (mappedBytes_ != 0)
        munmap(data_, mappedBytes_);
    else
        std::free(data_);
}

bool ZyBuffer::allocate(std::size_t count) {
    if (count > SIZE_MAX / sizeof(double)) return false;
    const std::size_t bytes = count * sizeof(double);
    // The limit is 2097152 bytes, so 262143 doubles use calloc and 262144 are mapped.
    if (bytes < kMapFrom) {
        data_ = static_cast<double*>(std::calloc(count, sizeof(double)));
        return data_ != nullptr;
    }
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    madvise(mapped, bytes, MADV_HUGEPAGE);
    data_ = static_cast<double*>(mapped);
    mappedBytes_ = bytes;
    return true;
}
