/*
 * Hands queued output data to a device buffer by buffer, for the number of passes set in
 * prepare(). queue() stores scans as blocks, open() lets getBuffer() fill buffers from them, and
 * putBuffer() takes the buffers back and counts what was output. A buffer that lies within one
 * block points straight into it, so blocks share ownership with the slots, and dropped ones wait
 * in a retired list for reuse. One mutex guards this state.
 */
#include "engine/OutputPath.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace daqengine {

HRESULT OutputPath::prepare(IvxDevice* device, std::size_t scansPerBuffer, std::size_t bufferCount,
                            std::uint64_t repeats) {
    // Allocated before the lock is taken, so a failure leaves the previous pool and counters as
    // they were. The old pool is likewise freed after the lock is released.
    BufferPool fresh;
    const HRESULT hr =
        fresh.allocate(device, bufferCount, scansPerBuffer * channels() * sizeof(double));
    if (FAILED(hr)) return hr;
    BufferPool old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(pool_);
        pool_ = std::move(fresh);
        scansPerBuffer_ = scansPerBuffer;
        cursor_ = 0;
        // Repeats come on top of the first pass: 0 plays the data once, 2 plays it three times.
        passes_ = repeats + 1;
        handedOut_ = 0;
        output_ = 0;
    }
    old.free(device);
    return S_OK;
}

void OutputPath::releaseBuffers(IvxDevice* device) {
    BufferPool old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(pool_);
    }
    old.free(device);
}

void OutputPath::open() {
    std::lock_guard lock(mutex_);
    open_ = true;
}

void OutputPath::close() {
    std::lock_guard lock(mutex_);
    // Data queued while the path is closed survives a further close(); so do the blocks that
    // cancel() has kept.
    if (!open_) return;
    open_ = false;
    // What was not handed out is flushed with the run.
    dropBlocks();
    passes_ = 0;
}

// Unlike close(), this keeps the blocks and rewinds to their start, so the same data can be played
// after another prepare() and open().
void OutputPath::cancel() {
    std::lock_guard lock(mutex_);
    open_ = false;
    cursor_ = 0;
    block_ = 0;
    passes_ = 0;
}

void OutputPath::queue(const double* data, std::size_t scans, std::size_t channels) {
    std::lock_guard lock(mutex_);
    // The first block fixes the channel count, so later blocks must have the same.
    if (blocks_.empty()) channels_ = channels;
    auto values = blockMemory();
    values->assign(data, data + scans * channels);
    // Each block records where it starts in the whole data: blocks of 100 and 50 scans start at 0
    // and 100.
    blocks_.push_back({std::move(values), scans_, scans});
    scans_ += scans;
}

void OutputPath::clear() {
    std::lock_guard lock(mutex_);
    dropBlocks();
}

// Freeing and mapping a large block again for every run would cost more than its copy.
std::shared_ptr<std::vector<double>> OutputPath::blockMemory() {
    // A use count of 1 means that only the retired list holds the memory. The largest such block
    // is reused; it needs its own test in the erase, since the local pointer has raised its count.
    std::shared_ptr<std::vector<double>> memory;
    for (const auto& values : retired_)
        if (values.use_count() == 1 && (!memory || memory->capacity() < values->capacity()))
            memory = values;
    // Only what a buffer still points into stays retired.
    std::erase_if(retired_,
                  [&](const auto& values) { return values == memory || values.use_count() == 1; });
    return memory ? memory : std::make_shared<std::vector<double>>();
}

void OutputPath::dropBlocks() {
    for (Block& block : blocks_) retired_.push_back(std::move(block.values));
    blocks_.clear();
    scans_ = 0;
    block_ = 0;
    cursor_ = 0;
}

HRESULT OutputPath::getBuffer(tagBUFFER** buffer) {
    if (!buffer) return E_POINTER;
    *buffer = nullptr;  // "no free buffer" is a success code; callers must not find garbage
    std::lock_guard lock(mutex_);
    if (!open_) return ENGINE_NOT_RUNNING;
    if (leftLocked() == 0) return ENGINE_NO_FREE_BUFFER;
    BufferPool::Slot* slot = pool_.take();
    if (!slot) return ENGINE_NO_FREE_BUFFER;
    // A buffer stops at the end of the data, so with 250 scans and room for 100 each pass gives
    // 100, 100 and 50. StartPoint runs on across passes and counts points, not scans.
    const std::uint64_t scans = std::min<std::uint64_t>(scansPerBuffer_, dataScans() - cursor_);
    fill(*slot, scans);
    tagBUFFER& b = slot->buffer;
    b.ValidPoints = static_cast<std::int32_t>(scans * channels_);
    b.Flags = 0;
    b.StartPoint = handedOut_ * static_cast<std::int64_t>(channels_);
    handedOut_ += static_cast<std::int64_t>(scans);
    cursor_ += scans;
    if (cursor_ == dataScans()) {
        cursor_ = 0;
        block_ = 0;
        --passes_;
    }
    *buffer = &b;
    return S_OK;
}

HRESULT OutputPath::putBuffer(tagBUFFER* buffer) {
    if (!buffer) return E_POINTER;
    std::lock_guard lock(mutex_);
    BufferPool::Slot* slot = pool_.slotOf(buffer);
    if (!slot || !slot->out) return E_INVALIDARG;
    pool_.recycle(slot);
    // Buffers returned after the run has closed are not counted. The lower limit of 1 avoids a
    // division by zero when nothing has set the channel count.
    if (open_)
        output_ += static_cast<std::uint64_t>(std::max(buffer->ValidPoints, 0)) /
                   std::max<std::size_t>(channels_, 1);
    return S_OK;
}

// A buffer within one block points into it; one that spans blocks gets their scans copied.
void OutputPath::fill(BufferPool::Slot& slot, std::uint64_t scans) {
    while (cursor_ >= blocks_[block_].first + blocks_[block_].scans) ++block_;
    const Block& block = blocks_[block_];
    const std::uint64_t offset = cursor_ - block.first;
    if (offset + scans > block.scans) {
        copyAcrossBlocks(static_cast<double*>(slot.buffer.ptr), scans);
        return;
    }
    slot.buffer.ptr = block.values->data() + offset * channels_;
    slot.buffer.Size = static_cast<std::int32_t>(scans * channels_ * sizeof(double));
    // Shares ownership of the block, so blockMemory() cannot reuse it while the slot still points
    // into it.
    slot.keep = block.values;
}

void OutputPath::copyAcrossBlocks(double* to, std::uint64_t scans) const {
    const std::uint64_t end = cursor_ + scans;
    for (std::size_t i = block_; i < blocks_.size() && blocks_[i].first < end; ++i) {
        const Block& block = blocks_[i];
        // For 50 scans from cursor 80 over blocks 0 to 99 and 100 to 149, the first round copies
        // 20 scans from 80 and the second 30 from 100.
        const std::uint64_t from = std::max(cursor_, block.first);
        const std::uint64_t count = std::min(end, block.first + block.scans) - from;
        std::memcpy(to, block.values->data() + (from - block.first) * channels_,
                    count * channels_ * sizeof(double));
        to += count * channels_;
    }
}

std::size_t OutputPath::channels() const {
    std::lock_guard lock(mutex_);
    return channels_;
}

std::uint64_t OutputPath::queuedScans() const {
    std::lock_guard lock(mutex_);
    return leftLocked();
}

// The caller must hold the mutex. While closed, it counts the queued data once, whatever the
// passes. While open, 3 passes of 250 scans with the cursor at 100 leave 2 * 250 + 150 = 650.
std::uint64_t OutputPath::leftLocked() const {
    if (!open_) return dataScans();
    if (passes_ == 0 || dataScans() == 0) return 0;
    return (passes_ - 1) * dataScans() + (dataScans() - cursor_);
}

}  // namespace daqengine
