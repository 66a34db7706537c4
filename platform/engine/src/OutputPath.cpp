/*
 * Keeps queued output samples and copies them, buffer by buffer, into memory allocated through the
 * device. Samples are queued, prepare sets the buffers and the number of passes, open lets
 * getBuffer hand out filled buffers, and putBuffer takes them back and counts what was output. One
 * mutex guards the data, position and counters.
 */
#include "engine/OutputPath.h"

#include <algorithm>
#include <cstring>

namespace daqengine {

HRESULT OutputPath::prepare(IvxDevice* device, std::size_t scansPerBuffer, std::size_t bufferCount,
                            std::uint64_t repeats) {
    // The new pool is allocated before anything changes, so a failure leaves the old pool and
    // position in force. channels() takes the mutex itself and so has to run before the lock
    // below.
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
    // A close without an open run must not drop samples already queued for the next one.
    if (!open_) return;
    open_ = false;
    // What was not handed out is flushed with the run.
    data_.clear();
    cursor_ = 0;
    passes_ = 0;
}

void OutputPath::cancel() {
    std::lock_guard lock(mutex_);
    open_ = false;
    cursor_ = 0;
    passes_ = 0;
}

void OutputPath::queue(const double* data, std::size_t scans, std::size_t channels) {
    std::lock_guard lock(mutex_);
    if (data_.empty()) channels_ = channels;
    data_.insert(data_.end(), data, data + scans * channels);
}

void OutputPath::clear() {
    std::lock_guard lock(mutex_);
    data_.clear();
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
    // The last buffer of a pass may be short: 250 scans in buffers of 100 go out as 100, 100 and
    // 50, after which the cursor returns to 0 for the next pass.
    const std::uint64_t scans = std::min<std::uint64_t>(scansPerBuffer_, dataScans() - cursor_);
    tagBUFFER& b = slot->buffer;
    std::memcpy(b.ptr, data_.data() + cursor_ * channels_, scans * channels_ * sizeof(double));
    b.ValidPoints = static_cast<std::int32_t>(scans * channels_);
    b.Flags = 0;
    b.StartPoint = handedOut_ * static_cast<std::int64_t>(channels_);
    handedOut_ += static_cast<std::int64_t>(scans);
    cursor_ += scans;
    if (cursor_ == dataScans()) {
        cursor_ = 0;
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
    if (open_)
        output_ += static_cast<std::uint64_t>(std::max(buffer->ValidPoints, 0)) /
                   std::max<std::size_t>(channels_, 1);
    return S_OK;
}

std::size_t OutputPath::channels() const {
    std::lock_guard lock(mutex_);
    return channels_;
}

std::uint64_t OutputPath::queuedScans() const {
    std::lock_guard lock(mutex_);
    return leftLocked();
}

// The caller holds the mutex. With 3 passes left, 100 scans of data and the cursor at 40, the
// result is 2 * 100 + 60 = 260. While not open, one pass is reported.
std::uint64_t OutputPath::leftLocked() const {
    if (!open_) return dataScans();
    if (passes_ == 0 || dataScans() == 0) return 0;
    return (passes_ - 1) * dataScans() + (dataScans() - cursor_);
}

}  // namespace daqengine
