// The zero-filled element storage of one array; internal to libzy.
//
// Large buffers are whole huge pages from the block cache, which maps them and zeroes freed ones
// for reuse away from the thread that creates the next array: creating a large output then costs
// little more than the module's writing it. Owned by its array; no locking of its own.
#pragma once

#include <cstddef>

class ZyBuffer {
  public:
    ZyBuffer() = default;
    ~ZyBuffer();
    ZyBuffer(const ZyBuffer&) = delete;
    ZyBuffer& operator=(const ZyBuffer&) = delete;

    // count doubles, all 0.0; false when the memory is not available or no byte count holds
    // them.
    bool allocate(std::size_t count);

    double* data() const { return data_; }

  private:
    double* data_ = nullptr;
    std::size_t mappedBytes_ = 0;  // 0 when the buffer came from calloc, else the bytes asked
};
