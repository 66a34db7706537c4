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

}  // namespace

HRESULT InputPath::prepare(IvxDevice* device, std::size_t channels, std::size_t scansPerBuffer,
                           std::size_t bufferCount, const TriggerPlan& plan) {
    BufferPool fresh;
    const HRESULT hr =
        fresh.allocate(device, bufferCount, scansPerBuffer * channels * sizeof(double));
    if (FAILED(hr)) return hr;
    BufferPool old;
    {
        std::lock_guard lock(mutex_);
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
    old.free(device);
    return S_OK;
}

void InputPath::releaseBuffers(IvxDevice* device) {
    BufferPool old;
    {
        std::lock_guard lock(mutex_);
        segments_.clear();
        old = std::move(pool_);
        taken_ = kept_.load();
    }
    old.free(device);
}

void InputPath::open() {
    std::vector<std::int64_t> triggers;
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        tracker_.takeOutput(triggers);
    }
    emit(triggers, false);
}

void InputPath::close() {
    {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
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
    b.StartPoint = (tracker_.position() + scansOut_) * static_cast<std::int64_t>(channels_);
    scansOut_ += static_cast<std::int64_t>(scansPerBuffer_);
    *buffer = &b;
    return S_OK;
}

HRESULT InputPath::putBuffer(tagBUFFER* buffer) {
    if (!buffer) return E_POINTER;
    std::vector<std::int64_t> triggers;
    bool completed = false;
    std::uint64_t added = 0;
    {
        std::lock_guard lock(mutex_);
        BufferPool::Slot* slot = pool_.slotOf(buffer);
        if (!slot || !slot->out) return E_INVALIDARG;
        scansOut_ -= static_cast<std::int64_t>(scansPerBuffer_);
        const auto points = static_cast<std::size_t>(std::max(buffer->ValidPoints, 0));
        const bool valid = buffer->ValidPoints >= 0 && points <= scansPerBuffer_ * channels_ &&
                           points % channels_ == 0;
        if (!valid || !open_ || completed_) {
            // Data after the run has what it needs, or after it ended, is not kept.
            pool_.recycle(slot);
            return valid ? S_OK : E_INVALIDARG;
        }
        tracker_.process(static_cast<const double*>(buffer->ptr), points / channels_);
        added = queue(slot);
        kept_ += added;
        tracker_.takeOutput(triggers);
        completed = completed_ = tracker_.complete();
    }
    if (added > 0) dataArrived_.notify_all();
    emit(triggers, completed);
    return S_OK;
}

bool InputPath::trigger() {
    std::vector<std::int64_t> triggers;
    std::uint64_t added = 0;
    {
        std::lock_guard lock(mutex_);
        if (!open_ || !tracker_.trigger()) return false;
        added = queue(nullptr);
        kept_ += added;
        tracker_.takeOutput(triggers);
    }
    if (added > 0) dataArrived_.notify_all();
    emit(triggers, false);
    return true;
}

// Scans are taken as they come, so that a request larger than the buffers hold frees them
// for the device; when the request fails, what was taken goes back to the front.
void InputPath::read(double* out, std::size_t scans, std::chrono::duration<double> timeout) {
    std::unique_lock lock(mutex_);
    const bool forever = timeout.count() > 1e9;
    std::size_t done = take(out, std::min<std::uint64_t>(scans, available()));
    if (done == scans) return;
    // Only a read that has to wait needs the clock.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              forever ? std::chrono::duration<double>(0) : timeout);
    for (;;) {
        done += take(out + done * channels_, std::min<std::uint64_t>(scans - done, available()));
        if (done == scans) return;
        std::string failure;
        if (!open_ || completed_) {
            failure = samplesText(scans) + " requested, but only " +
                      std::to_string(done + available()) + " are available and no more are coming.";
        } else if (forever) {
            dataArrived_.wait(lock);
        } else if (dataArrived_.wait_until(lock, deadline) == std::cv_status::timeout &&
                   available() < scans - done) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", timeout.count());
            failure = "Timed out after " + std::string(seconds) + " s waiting for " +
                      samplesText(scans) + "; " + std::to_string(done + available()) +
                      " are available.";
        }
        if (failure.empty()) continue;
        putBack(out, done);
        throw EngineError(failure);
    }
}

std::size_t InputPath::take(double* out, std::size_t scans) {
    std::size_t left = scans;
    while (left > 0) {
        Segment& segment = segments_.front();
        const std::size_t n = std::min(left, segment.count);
        std::memcpy(out, dataOf(segment) + segment.first * channels_,
                    n * channels_ * sizeof(double));
        out += n * channels_;
        left -= n;
        segment.first += n;
        segment.count -= n;
        if (segment.count == 0) {
            release(segment);
            segments_.pop_front();
        }
    }
    taken_ += scans;
    return scans;
}

void InputPath::putBack(const double* data, std::size_t scans) {
    if (scans == 0) return;
    segments_.push_front({nullptr, 0, scans, std::vector<double>(data, data + scans * channels_)});
    taken_ -= scans;
}

std::size_t InputPath::peek(double* out, std::size_t scans) const {
    std::lock_guard lock(mutex_);
    const std::size_t copied = std::min<std::uint64_t>(scans, available());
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
            ++slot->holds;
            segments_.push_back({slot, piece.first, piece.count, {}});
        } else {
            segments_.push_back({nullptr, 0, piece.count, piece.copy});
        }
        added += piece.count;
    }
    if (slot) {
        slot->out = false;
        if (slot->holds == 0) pool_.recycle(slot);
    }
    return added;
}

void InputPath::release(Segment& segment) {
    BufferPool::Slot* slot = segment.slot;
    if (slot && --slot->holds == 0 && !slot->out) pool_.recycle(slot);
}

const double* InputPath::dataOf(const Segment& segment) const {
    return segment.slot ? static_cast<const double*>(segment.slot->buffer.ptr)
                        : segment.copy.data();
}

bool InputPath::lastBufferFlag(std::size_t capacity) const {
    if (completed_) return true;
    const auto needed = tracker_.neededUntil();
    return needed &&
           tracker_.position() + scansOut_ + static_cast<std::int64_t>(capacity) >= *needed;
}

void InputPath::emit(const std::vector<std::int64_t>& triggers, bool completed) const {
    if (sinks_.trigger)
        for (const auto scan : triggers) sinks_.trigger(scan);
    if (completed && sinks_.complete) sinks_.complete();
}

}  // namespace daqengine
