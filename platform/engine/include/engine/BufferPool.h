// The engine buffers of one run. Their memory comes from the device (AllocBufferData) and
// goes back to it (FreeBufferData). The buffer freed longest ago is handed out first: the one
// freed last has just been read by the reader, on another core, and writing into it at once
// makes the device's thread wait for those cache lines.
//
// Thread-safety: none; the data path that owns the pool guards it with its mutex. Allocation
// and freeing happen while no run uses the pool.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/AdaptorInterfaces.h"

namespace daqengine {

class BufferPool {
  public:
    struct Slot {
        tagBUFFER buffer{};
        void* memory = nullptr;  // the device's memory; buffer.ptr points elsewhere while lent
        std::shared_ptr<const void> keep;  // what buffer.ptr points into, while lent
        int holds = 0;                     // queued pieces of data that still point into the buffer
        bool out = false;                  // handed to the device and not yet back
    };

    BufferPool() = default;
    BufferPool(const BufferPool&) = delete;
    BufferPool& operator=(const BufferPool&) = delete;
    BufferPool(BufferPool&& other) noexcept = default;
    BufferPool& operator=(BufferPool&& other) noexcept = default;

    // count buffers of bytes each; on failure nothing stays allocated.
    HRESULT allocate(IvxDevice* device, std::size_t count, std::size_t bytes);
    void free(IvxDevice* device);

    Slot* take();
    // The slot of a buffer of this pool, or null for any other pointer.
    Slot* slotOf(tagBUFFER* buffer);
    // Back among the free ones, pointing at its own memory of its own size again.
    void recycle(Slot* slot);
    std::size_t size() const { return slots_.size(); }
    std::size_t freeCount() const { return free_.size(); }

  private:
    std::vector<Slot> slots_;
    std::int32_t bytes_ = 0;
    std::deque<std::size_t> free_;  // in the order they were freed
};

}  // namespace daqengine
