#include "engine/InputPath.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/EngineError.h"

namespace daqengine {
namespace {

std::string samplesText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " sample" : " samples");
}

std::string timedOutText(std::chrono::duration<double> timeout, std::uint64_t scans,
                         std::uint64_t available) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout.count());
    return "Timed out after " + std::string(seconds) + " s waiting for " + samplesText(scans) +
           "; " + std::to_string(available) + " are available.";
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
    lend(slot);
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
    bool wake = false;
    HRESULT hr = S_OK;
    {
        std::lock_guard lock(mutex_);
        BufferPool::Slot* slot = pool_.slotOf(buffer);
        if (!slot || !slot->out) return E_INVALIDARG;
        ReaderArray* lentTo = reader_ && reader_->lent == slot ? reader_ : nullptr;
        if (lentTo) {
            lentTo->lent = nullptr;
            wake = lentTo->leaving;
        }
        scansOut_ -= static_cast<std::int64_t>(scansPerBuffer_);
        const auto points = static_cast<std::size_t>(std::max(buffer->ValidPoints, 0));
        const bool valid = buffer->ValidPoints >= 0 && points <= scansPerBuffer_ * channels_ &&
                           points % channels_ == 0;
        if (valid && open_ && !completed_) {
            wake = keep(slot, lentTo, points / channels_, triggers) || wake;
            completed = completed_;
        } else {
            // Data after the run has what it needs, or after it ended, is not kept.
            pool_.recycle(slot);
            hr = valid ? S_OK : E_INVALIDARG;
        }
    }
    if (wake) dataArrived_.notify_all();
    emit(triggers, completed);
    return hr;
}

// Runs the tracker over a returned buffer and keeps what it selects; true when a reader should
// wake.
bool InputPath::keep(BufferPool::Slot* slot, ReaderArray* lentTo, std::size_t scans,
                     std::vector<std::int64_t>& triggers) {
    const auto* data = static_cast<const double*>(slot->buffer.ptr);
    tracker_.process(data, scans);
    bool wake = false;
    std::uint64_t added = 0;
    if (lentTo && placeInArray(*lentTo, scans)) {
        pool_.recycle(slot);
        wake = lentTo->room == 0;
    } else {
        added = queue(slot, lentTo ? data : nullptr);
        kept_ += added;
    }
    tracker_.takeOutput(triggers);
    completed_ = tracker_.complete();
    return wake || completed_ || (added > 0 && readerCanProceed());
}

bool InputPath::trigger() {
    std::vector<std::int64_t> triggers;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (!open_ || !tracker_.trigger()) return false;
        const std::uint64_t added = queue(nullptr, nullptr);
        kept_ += added;
        tracker_.takeOutput(triggers);
        wake = added > 0 && readerCanProceed();
    }
    if (wake) dataArrived_.notify_all();
    emit(triggers, false);
    return true;
}

// Scans are taken as they come, so that a request larger than the buffers hold frees them
// for the device; when the request fails, what was taken goes back to the front. While the
// reader copies what is queued and then waits, the rest of its array is offered to the device.
// A waiting reader is woken when its request can be met, or when it should free buffers.
void InputPath::read(double* out, std::size_t scans, std::chrono::duration<double> timeout) {
    std::unique_lock lock(mutex_);
    std::optional<std::chrono::steady_clock::time_point> deadline;
    std::size_t done = 0;
    for (;;) {
        const std::size_t queued = std::min<std::uint64_t>(scans - done, available());
        ReaderArray array{out + (done + queued) * channels_, scans - done - queued};
        const bool offered = offer(array);
        take(lock, out + done * channels_, queued);
        done += queued;
        if (done == scans) return;
        const bool ended = !open_ || completed_;
        bool arrived = true;
        if (!ended)
            arrived = awaitData(lock, offered ? &array : nullptr, scans - done, deadline, timeout);
        if (offered) withdraw(lock, array);
        done += array.placed;
        if (done == scans || available() >= scans - done) continue;
        std::string failure;
        if (ended)
            failure = samplesText(scans) + " requested, but only " +
                      std::to_string(done + available()) + " are available and no more are coming.";
        else if (!arrived)
            failure = timedOutText(timeout, scans, done + available());
        if (failure.empty()) continue;
        putBack(out, done);
        throw EngineError(failure);
    }
}

// Claims the oldest scans at once, so that no other reader takes any of them meanwhile, and
// copies them out; large pieces of buffers are copied without the lock while their buffers are
// held for it.
void InputPath::take(std::unique_lock<std::mutex>& lock, double* out, std::size_t scans) {
    std::vector<HeldCopy> held;
    while (scans > 0) {
        Segment& segment = segments_.front();
        const std::size_t n = std::min(scans, segment.count);
        const std::size_t bytes = n * channels_ * sizeof(double);
        const double* from = dataOf(segment) + segment.first * channels_;
        if (segment.slot && bytes >= lockedCopyBytes) {
            ++segment.slot->holds;
            held.push_back({out, from, bytes, segment.slot});
        } else {
            std::memcpy(out, from, bytes);
        }
        segment.first += n;
        segment.count -= n;
        if (segment.count == 0) {
            release(segment.slot);
            segments_.pop_front();
        }
        taken_ += n;
        out += n * channels_;
        scans -= n;
    }
    if (!held.empty()) copyHeld(lock, held);
}

void InputPath::copyHeld(std::unique_lock<std::mutex>& lock, const std::vector<HeldCopy>& held) {
    ++copying_;
    lock.unlock();
    for (const HeldCopy& piece : held) std::memcpy(piece.to, piece.from, piece.bytes);
    lock.lock();
    for (const HeldCopy& piece : held) release(piece.slot);
    if (--copying_ == 0) copied_.notify_all();
}

// One reader's array at a time is offered, and only for scans after those queued now.
bool InputPath::offer(ReaderArray& array) {
    if (reader_ || array.room == 0 || !open_ || completed_) return false;
    reader_ = &array;
    return true;
}

// False when the deadline passed first. An offered array the device has filled meanwhile needs
// no wait; the clock is read only by a reader that has to wait.
bool InputPath::awaitData(std::unique_lock<std::mutex>& lock, const ReaderArray* offered,
                          std::uint64_t scans,
                          std::optional<std::chrono::steady_clock::time_point>& deadline,
                          std::chrono::duration<double> timeout) {
    if (offered && offered->room == 0) return true;
    const bool forever = timeout.count() > 1e9;
    if (!deadline && !forever)
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(timeout);
    const std::uint64_t needed = offered ? offered->room : scans;
    wanted_ = waiting_ == 0 ? needed : std::min(wanted_, needed);
    ++waiting_;
    bool arrived = true;
    if (forever)
        dataArrived_.wait(lock);
    else
        arrived = dataArrived_.wait_until(lock, *deadline) == std::cv_status::no_timeout;
    --waiting_;
    return arrived;
}

// The device may be writing into the array: the reader leaves only once that buffer is back.
void InputPath::withdraw(std::unique_lock<std::mutex>& lock, ReaderArray& array) {
    array.leaving = true;
    dataArrived_.wait(lock, [&] { return !array.lent; });
    reader_ = nullptr;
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

// Turns what the tracker kept of slot's buffer (or of its history) into queued segments. A
// buffer lent to a reader (lentData) is copied: the reader's array is not the engine's to hold.
std::uint64_t InputPath::queue(BufferPool::Slot* slot, const double* lentData) {
    std::uint64_t added = 0;
    for (const auto& piece : tracker_.pieces()) {
        if (!piece.copy.empty() || !slot) {
            segments_.push_back({nullptr, 0, piece.count, piece.copy});
        } else if (lentData) {
            const double* from = lentData + piece.first * channels_;
            segments_.push_back({nullptr, 0, piece.count,
                                 std::vector<double>(from, from + piece.count * channels_)});
        } else {
            ++slot->holds;
            segments_.push_back({slot, piece.first, piece.count, {}});
        }
        added += piece.count;
    }
    if (slot) {
        slot->out = false;
        if (slot->holds == 0) pool_.recycle(slot);
    }
    return added;
}

// The device writes straight into the waiting reader's array when a whole buffer fits there.
void InputPath::lend(BufferPool::Slot* slot) {
    if (!reader_ || reader_->lent || !segments_.empty() || reader_->room < scansPerBuffer_) return;
    reader_->lent = slot;
    slot->buffer.ptr = reader_->next;
}

// True when the tracker keeps all of the lent buffer and nothing queued comes before it: the
// scans are then the reader's where they lie.
bool InputPath::placeInArray(ReaderArray& array, std::size_t scans) {
    const auto& pieces = tracker_.pieces();
    const bool whole = pieces.size() == 1 && pieces[0].first == 0 && pieces[0].count == scans &&
                       pieces[0].copy.empty();
    if (!whole || !segments_.empty()) return false;
    array.next += scans * channels_;
    array.room -= scans;
    array.placed += scans;
    kept_ += scans;
    taken_ += scans;
    wanted_ = std::min<std::uint64_t>(wanted_, array.room);
    return true;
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
