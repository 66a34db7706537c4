/*
 * Carries acquired data from device buffers to readers. The device takes a buffer with getBuffer
 * and returns it with putBuffer; the trigger tracker decides which scans to keep, and these are
 * queued as segments that read consumes and peek only looks at. A segment points into a buffer or
 * owns a copy, and a buffer returns to the pool once it is back from the device and nothing holds
 * it. One mutex guards this state, but sinks, large copies and the freeing of old pools run
 * outside it.
 */
#include "engine/InputPath.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/EngineError.h"

namespace daqengine {
namespace {

std::string samplesText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " sample" : " samples");
}

// Below this a copy costs less than handing the lock over twice.
constexpr std::size_t lockedCopyBytes = 16 * 1024;

}  // namespace

HRESULT InputPath::prepare(IvxDevice* device, std::size_t channels, std::size_t scansPerBuffer,
                           std::size_t bufferCount, const TriggerPlan& plan) {
    BufferPool fresh;
    // Allocated before anything is changed, so a failure leaves the previous pool and data in
    // place.
    const HRESULT hr =
        fresh.allocate(device, bufferCount, scansPerBuffer * channels * sizeof(double));
    if (FAILED(hr)) return hr;
    BufferPool old;
    {
        std::unique_lock lock(mutex_);
        // A reader may be copying from an old buffer with the lock released; the pool must not be
        // replaced under it.
        awaitCopies(lock);
        old = std::move(pool_);
        pool_ = std::move(fresh);
        segments_.clear();
        tracker_.reset(plan, channels);
        channels_ = channels;
        scansPerBuffer_ = scansPerBuffer;
        scansOut_ = 0;
        completed_ = false;
        kept_ = 0;
        taken_ = 0;
    }
    // The old pool is freed after the lock is gone, so the device call does not hold up other
    // threads.
    old.free(device);
    return S_OK;
}

void InputPath::releaseBuffers(IvxDevice* device) {
    BufferPool old;
    {
        std::unique_lock lock(mutex_);
        awaitCopies(lock);
        segments_.clear();
        old = std::move(pool_);
        // The queued scans are gone, so they are counted as taken.
        taken_ = kept_.load();
    }
    old.free(device);
}

void InputPath::open() {
    std::vector<std::int64_t> triggers;
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        // Collects triggers that the tracker already holds when the run opens.
        tracker_.takeOutput(triggers);
    }
    emit(triggers, false);
}

void InputPath::close() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    // Waiting readers must wake to see that no more data is coming, or they would sleep until
    // their deadline.
    dataArrived_.notify_all();
}

HRESULT InputPath::getBuffer(tagBUFFER** buffer) {
    if (!buffer) return E_POINTER;
    *buffer = nullptr;  // "no free buffer" is a success code; callers must not find garbage
    std::lock_guard lock(mutex_);
    if (!open_) return ENGINE_NOT_RUNNING;
    BufferPool::Slot* slot = pool_.take();
    if (!slot) return ENGINE_NO_FREE_BUFFER;
    tagBUFFER& b = slot->buffer;
    b.ValidPoints = 0;
    b.Flags = lastBufferFlag(scansPerBuffer_) ? BUFFER_IS_LAST : 0;
    // Counted in points, beyond the buffers still out: at position 1000 with one 500-scan buffer
    // out and 2 channels, it is (1000 + 500) * 2 = 3000.
    b.StartPoint = (tracker_.position() + scansOut_) * static_cast<std::int64_t>(channels_);
    scansOut_ += static_cast<std::int64_t>(scansPerBuffer_);
    *buffer = &b;
    return S_OK;
}

HRESULT InputPath::putBuffer(tagBUFFER* buffer) {
    if (!buffer) return E_POINTER;
    std::vector<std::int64_t> triggers;
    bool completed = false;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        BufferPool::Slot* slot = pool_.slotOf(buffer);
        // Refuses a buffer that is not from this pool, or one returned twice.
        if (!slot || !slot->out) return E_INVALIDARG;
        // Takes off the full capacity that getBuffer added, however few points came back.
        scansOut_ -= static_cast<std::int64_t>(scansPerBuffer_);
        const auto points = static_cast<std::size_t>(std::max(buffer->ValidPoints, 0));
        // Only whole scans that fit are accepted: with 2 channels and 500 scans, 1000 points pass,
        // while 999 or 1002 do not.
        const bool valid = buffer->ValidPoints >= 0 && points <= scansPerBuffer_ * channels_ &&
                           points % channels_ == 0;
        if (!valid || !open_ || completed_) {
            // Data after the run has what it needs, or after it ended, is not kept.
            pool_.recycle(slot);
            return valid ? S_OK : E_INVALIDARG;
        }
        tracker_.process(static_cast<const double*>(buffer->ptr), points / channels_);
        const std::uint64_t added = queue(slot);
        kept_ += added;
        tracker_.takeOutput(triggers);
        completed = completed_ = tracker_.complete();
        // Completion wakes readers even without new scans, since a request that can no longer be
        // met has to fail.
        wake = completed || (added > 0 && readerCanProceed());
    }
    if (wake) dataArrived_.notify_all();
    // Sinks are called without the lock, so that they may call back into this object.
    emit(triggers, completed);
    return S_OK;
}

bool InputPath::trigger() {
    std::vector<std::int64_t> triggers;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (!open_ || !tracker_.trigger()) return false;
        // No buffer is being returned here, so the pieces come from the tracker's history as
        // copies.
        const std::uint64_t added = queue(nullptr);
        kept_ += added;
        tracker_.takeOutput(triggers);
        wake = added > 0 && readerCanProceed();
    }
    if (wake) dataArrived_.notify_all();
    emit(triggers, false);
    return true;
}

// Scans are taken as they come, so that a request larger than the buffers hold frees them
// for the device; when the request fails, what was taken goes back to the front. A waiting
// reader is woken when its request can be met, or when it should free buffers.
void InputPath::read(double* out, std::size_t scans, std::chrono::duration<double> timeout) {
    std::unique_lock lock(mutex_);
    const bool forever = timeout.count() > 1e9;
    // Serves the common case, in which enough scans are queued already, without waiting.
    std::size_t done = take(lock, out, std::min<std::uint64_t>(scans, available()));
    if (done == scans) return;
    // Only a read that has to wait needs the clock.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              forever ? std::chrono::duration<double>(0) : timeout);
    for (;;) {
        done +=
            take(lock, out + done * channels_, std::min<std::uint64_t>(scans - done, available()));
        if (done == scans) return;
        std::string failure;
        if (!open_ || completed_) {
            failure = samplesText(scans) + " requested, but only " +
                      std::to_string(done + available()) + " are available and no more are coming.";
        } else if (!awaitData(lock, scans - done, forever ? nullptr : &deadline) &&
                   available() < scans - done) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", timeout.count());
            failure = "Timed out after " + std::string(seconds) + " s waiting for " +
                      samplesText(scans) + "; " + std::to_string(done + available()) +
                      " are available.";
        }
        if (failure.empty()) continue;
        // The message is built first, because done and available() are added there and putBack
        // would count the same scans twice.
        putBack(out, done);
        throw EngineError(failure);
    }
}

// Answers the scans taken, fewer than asked when another reader took some meanwhile.
std::size_t InputPath::take(std::unique_lock<std::mutex>& lock, double* out, std::size_t scans) {
    std::size_t left = scans;
    while (left > 0 && !segments_.empty()) {
        const std::size_t n = std::min(left, segments_.front().count);
        takeFront(lock, out, n);
        out += n * channels_;
        left -= n;
    }
    return scans - left;
}

// Removes scans from the front segment and copies them out; a large piece of a buffer is
// copied without the lock while the buffer is held for it.
void InputPath::takeFront(std::unique_lock<std::mutex>& lock, double* out, std::size_t scans) {
    Segment& segment = segments_.front();
    const std::size_t bytes = scans * channels_ * sizeof(double);
    const double* from = dataOf(segment) + segment.first * channels_;
    // With 2 channels, 1024 scans are 16384 bytes and are copied unlocked. Segments that own their
    // data are always copied under the lock, since popping them destroys it.
    BufferPool::Slot* held = segment.slot && bytes >= lockedCopyBytes ? segment.slot : nullptr;
    if (held)
        ++held->holds;
    else
        std::memcpy(out, from, bytes);
    segment.first += scans;
    segment.count -= scans;
    if (segment.count == 0) {
        release(segment.slot);
        segments_.pop_front();
    }
    // Queue and counters are settled before the lock is dropped, so another reader starts at the
    // next scan.
    taken_ += scans;
    if (!held) return;
    ++copying_;
    lock.unlock();
    std::memcpy(out, from, bytes);
    lock.lock();
    release(held);
    if (--copying_ == 0) copied_.notify_all();
}

// False when the deadline (none when null) passed first.
bool InputPath::awaitData(std::unique_lock<std::mutex>& lock, std::uint64_t scans,
                          const std::chrono::steady_clock::time_point* deadline) {
    // Keeps the smallest request among the waiting readers, so that a wake-up is not missed by the
    // one easiest to satisfy.
    wanted_ = waiting_ == 0 ? scans : std::min(wanted_, scans);
    ++waiting_;
    bool arrived = true;
    if (deadline)
        arrived = dataArrived_.wait_until(lock, *deadline) == std::cv_status::no_timeout;
    else
        dataArrived_.wait(lock);
    --waiting_;
    return arrived;
}

// A waiting reader can have its scans, or half the buffers hold data it could free.
bool InputPath::readerCanProceed() const {
    // With 8 buffers, a reader is also woken once 4 or fewer are free, even if its request is not
    // yet covered.
    return waiting_ > 0 && (available() >= wanted_ || 2 * pool_.freeCount() <= pool_.size());
}

void InputPath::awaitCopies(std::unique_lock<std::mutex>& lock) {
    copied_.wait(lock, [this] { return copying_ == 0; });
}

void InputPath::putBack(const double* data, std::size_t scans) {
    if (scans == 0) return;
    // Stored as an owned copy, because the buffers it came from may already be back with the
    // device.
    segments_.push_front({nullptr, 0, scans, std::vector<double>(data, data + scans * channels_)});
    taken_ -= scans;
}

std::size_t InputPath::peek(double* out, std::size_t scans) const {
    std::lock_guard lock(mutex_);
    const std::size_t copied = std::min<std::uint64_t>(scans, available());
    // Skips the older scans to reach the newest: with 100 available and 10 asked for, 90 are
    // passed over. Nothing leaves the queue.
    std::size_t skip = available() - copied;
    std::size_t left = copied;
    for (const Segment& segment : segments_) {
        if (left == 0) break;
        if (skip >= segment.count) {
            skip -= segment.count;
            continue;
        }
        const std::size_t n = std::min(left, segment.count - skip);
        std::memcpy(out, dataOf(segment) + (segment.first + skip) * channels_,
                    n * channels_ * sizeof(double));
        out += n * channels_;
        left -= n;
        skip = 0;
    }
    return copied;
}

// Turns what the tracker kept of slot's buffer (or of its history) into queued segments.
std::uint64_t InputPath::queue(BufferPool::Slot* slot) {
    std::uint64_t added = 0;
    for (const auto& piece : tracker_.pieces()) {
        if (piece.copy.empty() && slot) {
            // One hold for each segment, so a buffer split into two pieces is freed only after
            // both are consumed.
            ++slot->holds;
            segments_.push_back({slot, piece.first, piece.count, {}});
        } else {
            segments_.push_back({nullptr, 0, piece.count, piece.copy});
        }
        added += piece.count;
    }
    if (slot) {
        slot->out = false;
        // Nothing in the buffer was kept, so it can go back at once.
        if (slot->holds == 0) pool_.recycle(slot);
    }
    return added;
}

void InputPath::release(BufferPool::Slot* slot) {
    // Does nothing for a segment that owns its data, whose slot is null.
    if (slot && --slot->holds == 0 && !slot->out) pool_.recycle(slot);
}

const double* InputPath::dataOf(const Segment& segment) const {
    return segment.slot ? static_cast<const double*>(segment.slot->buffer.ptr)
                        : segment.copy.data();
}

bool InputPath::lastBufferFlag(std::size_t capacity) const {
    if (completed_) return true;
    const auto needed = tracker_.neededUntil();
    // Counts the buffers still out plus the one being handed over: if 1000 scans are needed in
    // buffers of 500, the second is flagged, as 0 + 500 + 500 reaches 1000.
    return needed &&
           tracker_.position() + scansOut_ + static_cast<std::int64_t>(capacity) >= *needed;
}

// Triggers are reported before completion; a sink that is not set is skipped.
void InputPath::emit(const std::vector<std::int64_t>& triggers, bool completed) const {
    if (sinks_.trigger)
        for (const auto scan : triggers) sinks_.trigger(scan);
    if (completed && sinks_.complete) sinks_.complete();
}

}  // namespace daqengine
