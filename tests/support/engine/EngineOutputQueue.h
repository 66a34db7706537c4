#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "EngineBufferPool.h"
#include "engine/EngineRecords.h"

namespace daqtest {

// The output data of one test engine object, as the engine hands it to an adaptor: the queued
// scans cut into engine buffers of a fixed size, one buffer at a time, and the buffers the
// adaptor gives back. When the data has run out (or no buffer is free) a take answers the
// engine's "no buffers" error. The adaptor's worker takes and returns buffers while the test's
// thread queues data and reads what came back; one mutex guards everything.
class EngineOutputQueue {
  public:
    // `count` buffers of `scans` scans of `channels` values.
    void make(int count, std::size_t scans, std::size_t channels);
    // Appends whole scans, interleaved.
    void queue(const std::vector<double>& interleaved);
    // Drops the data, handed out or not (its memory is kept for the next data).
    void clear();
    // put() refuses buffers from now on.
    void refuse();
    // Off, returned buffers are only counted, not copied (for benchmarks).
    void keepData(bool keep);
    // The next buffer taken claims `points` valid points, whatever it holds.
    void overstateNextBuffer(std::int32_t points);

    // EngineException noBuffersAvailable when the data has run out or no buffer is free.
    tagBUFFER* get();
    // EngineException putBufferFailed once refusing.
    void put(tagBUFFER* buffer);

    std::vector<ReceivedBuffer> returned() const;
    std::int64_t returnedPoints() const;
    // Scans not handed out yet.
    std::size_t queuedScans() const;
    // Waits until at least `points` data points have come back; false when `limit` ran out.
    bool waitForPoints(std::int64_t points, std::chrono::milliseconds limit);

  private:
    struct Buffer {
        tagBUFFER record{};
        std::vector<double> memory;
        bool free = true;
    };

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<Buffer>> buffers;
    std::vector<double> data;
    std::size_t cursor = 0;
    std::size_t scansPerBuffer = 0;
    std::size_t channels = 1;
    bool refusing = false;
    bool keeping = true;
    std::int32_t overstatedPoints = -1;
    std::int64_t handedOutPoints = 0;
    std::int64_t pointsBack = 0;
    std::vector<ReceivedBuffer> back;
};

}  // namespace daqtest
