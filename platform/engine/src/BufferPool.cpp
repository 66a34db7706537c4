/*
 * Holds a set of equally sized buffers allocated by the device and lends them out in turn.
 * allocate() fills the pool, take() lends the slot that has been free longest, slotOf() finds the
 * slot again from the pointer the device passes back, and recycle() makes it available once more.
 * Lent pointers lead into slots_, so the pool must not be allocated anew or freed while the device
 * still uses one.
 */
#include "engine/BufferPool.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace daqengine {

HRESULT BufferPool::allocate(IvxDevice* device, std::size_t count, std::size_t bytes) {
    // Comes before bytes_ changes, since free() hands the old buffers back with the old size.
    free(device);
    // The size field is a signed 32-bit number, so a buffer can have at most 2147483647 bytes.
    if (bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return E_OUTOFMEMORY;
    slots_.resize(count);
    bytes_ = static_cast<std::int32_t>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        tagBUFFER& buffer = slots_[i].buffer;
        buffer.Size = static_cast<std::int32_t>(bytes);
        const HRESULT hr = device->AllocBufferData(&buffer);
        // Kept apart because buffer.ptr may be changed while the slot is lent out; freeing and
        // recycling need the original address.
        slots_[i].memory = buffer.ptr;
        if (FAILED(hr) || !buffer.ptr) {
            // Drops the slots that were never offered to the device. If the third of five fails,
            // three remain, and free() skips that third one if it has no memory.
            slots_.resize(i + 1);
            free(device);
            return FAILED(hr) ? hr : E_OUTOFMEMORY;
        }
        // The device may have changed Size; the engine relies on what it asked for.
        buffer.Size = bytes_;
        free_.push_back(i);
    }
    return S_OK;
}

void BufferPool::free(IvxDevice* device) {
    for (auto& slot : slots_) {
        // The device gets back the address and size that the pool recorded, whatever the buffer's
        // fields say by now.
        slot.buffer.ptr = slot.memory;
        slot.buffer.Size = bytes_;
        if (slot.buffer.ptr) device->FreeBufferData(&slot.buffer);
    }
    slots_.clear();
    free_.clear();
}

BufferPool::Slot* BufferPool::take() {
    // Null tells the caller that every buffer is lent out or that none was allocated.
    if (free_.empty()) return nullptr;
    Slot* slot = &slots_[free_.front()];
    free_.pop_front();
    slot->out = true;
    return slot;
}

// Answers null for a pointer that is not the start of one of the pool's slots. The buffer is the
// first member, so both share an address. With slots of 80 bytes, say, an offset of 160 is slot 2,
// while 168 falls inside a slot and is refused. Integers are used because ordering unrelated
// pointers is not defined by the language.
BufferPool::Slot* BufferPool::slotOf(tagBUFFER* buffer) {
    if (slots_.empty()) return nullptr;
    static_assert(offsetof(Slot, buffer) == 0);
    const auto first = reinterpret_cast<std::uintptr_t>(slots_.data());
    const auto at = reinterpret_cast<std::uintptr_t>(buffer);
    if (at < first) return nullptr;
    const std::size_t offset = at - first;
    if (offset % sizeof(Slot) != 0 || offset / sizeof(Slot) >= slots_.size()) return nullptr;
    return &slots_[offset / sizeof(Slot)];
}

// Call it once for each take(): the index is appended without a test, so a second call would list
// the slot twice. Address and size are reset for the next user.
void BufferPool::recycle(Slot* slot) {
    slot->out = false;
    slot->holds = 0;
    slot->buffer.ptr = slot->memory;
    slot->buffer.Size = bytes_;
    slot->keep.reset();
    free_.push_back(static_cast<std::size_t>(slot - slots_.data()));
}

}  // namespace daqengine
