// The analog input data path of one object: hands free buffers to the device, takes filled
// buffers back, keeps the scans that belong to the run's trigger windows (without copying
// them) and gives them to the user in order. While a reader waits and nothing is queued, the
// buffer handed out points into the reader's own array, so that the device's scans land where
// the reader wants them and are not copied again (the buffer is "lent" to that reader).
//
// Thread-safety: every method may be called from any thread; one mutex guards the pool, the
// queue of kept data, the trigger tracker and the waiting reader's array. Readers copy large
// pieces without it, holding their buffer, so that the device is not held up; prepare and
// releaseBuffers wait for such copies to end. A reader whose array the device is filling waits
// for that buffer to come back before it returns, even past its time-out. The device is called
// only by prepare and releaseBuffers, which the engine calls while no run is active.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/BufferPool.h"
#include "engine/TriggerTracker.h"

namespace daqengine {

class InputPath {
  public:
    // Told of every trigger the engine finds (scan position) and of a run that has all the
    // data it needs. Both are called on the thread that handed in the data, without locks.
    struct Sinks {
        std::function<void(std::int64_t scan)> trigger;
        std::function<void()> complete;
    };

    void setSinks(Sinks sinks) { sinks_ = std::move(sinks); }
    // Discards the previous run's data and buffers and allocates new ones.
    HRESULT prepare(IvxDevice* device, std::size_t channels, std::size_t scansPerBuffer,
                    std::size_t bufferCount, const TriggerPlan& plan);
    void releaseBuffers(IvxDevice* device);
    // Buffers are exchanged between open and close.
    void open();
    void close();

    HRESULT getBuffer(tagBUFFER** buffer);
    HRESULT putBuffer(tagBUFFER* buffer);
    // A manual trigger at the scan reached; false when no trigger is awaited.
    bool trigger();

    // Copies the oldest scans out and removes them, waiting up to timeout for them; on failure
    // nothing is removed.
    void read(double* out, std::size_t scans, std::chrono::duration<double> timeout);
    // Copies up to scans of the newest scans without removing them; answers the scans copied.
    std::size_t peek(double* out, std::size_t scans) const;

    std::size_t channels() const { return channels_; }
    std::uint64_t available() const { return kept_ - taken_; }
    std::uint64_t acquired() const { return kept_; }

  private:
    struct Segment {
        BufferPool::Slot* slot;  // null for copied data
        std::size_t first;       // first scan within the buffer or the copy
        std::size_t count;       // scans left
        std::vector<double> copy;
    };

    // The rest of a waiting reader's array, offered to the device.
    struct ReaderArray {
        double* next;                      // where the device's next scans go
        std::size_t room;                  // scans the reader still needs
        std::size_t placed = 0;            // scans the device put there
        BufferPool::Slot* lent = nullptr;  // the buffer pointing at next, while it is out
        bool leaving = false;              // the reader waits only for the lent buffer
    };
    // A claimed piece of a buffer, copied without the lock.
    struct HeldCopy {
        double* to;
        const double* from;
        std::size_t bytes;
        BufferPool::Slot* slot;
    };

    std::uint64_t queue(BufferPool::Slot* slot, const double* lentData);
    bool keep(BufferPool::Slot* slot, ReaderArray* lentTo, std::size_t scans,
              std::vector<std::int64_t>& triggers);
    void lend(BufferPool::Slot* slot);
    bool placeInArray(ReaderArray& array, std::size_t scans);
    void withdraw(std::unique_lock<std::mutex>& lock, ReaderArray& array);
    void take(std::unique_lock<std::mutex>& lock, double* out, std::size_t scans);
    void copyHeld(std::unique_lock<std::mutex>& lock, const std::vector<HeldCopy>& held);
    bool offer(ReaderArray& array);
    bool awaitData(std::unique_lock<std::mutex>& lock, const ReaderArray* offered,
                   std::uint64_t scans,
                   std::optional<std::chrono::steady_clock::time_point>& deadline,
                   std::chrono::duration<double> timeout);
    bool readerCanProceed() const;
    void awaitCopies(std::unique_lock<std::mutex>& lock);
    void putBack(const double* data, std::size_t scans);
    void emit(const std::vector<std::int64_t>& triggers, bool completed) const;
    void release(BufferPool::Slot* slot);
    const double* dataOf(const Segment& segment) const;
    bool lastBufferFlag(std::size_t capacity) const;

    mutable std::mutex mutex_;
    std::condition_variable dataArrived_;
    std::condition_variable copied_;
    BufferPool pool_;
    std::deque<Segment> segments_;
    TriggerTracker tracker_;
    Sinks sinks_;
    std::size_t channels_ = 0;
    std::size_t scansPerBuffer_ = 0;
    std::int64_t scansOut_ = 0;  // capacity of the buffers the device holds
    bool open_ = false;
    bool completed_ = false;
    std::size_t copying_ = 0;        // readers copying without the lock
    std::size_t waiting_ = 0;        // readers waiting for data
    std::uint64_t wanted_ = 0;       // the fewest scans a waiting reader still needs
    ReaderArray* reader_ = nullptr;  // the waiting reader whose array is offered
    std::atomic<std::uint64_t> kept_{0};
    std::atomic<std::uint64_t> taken_{0};
};

}  // namespace daqengine
