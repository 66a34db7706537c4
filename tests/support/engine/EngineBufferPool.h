#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/EngineRecords.h"

namespace daqtest {

// One buffer as the engine received it back.
struct ReceivedBuffer {
    std::int64_t startPoint = 0;
    std::int32_t validPoints = 0;
    std::vector<double> data;
};

// The engine buffers of one test engine object: a fixed set of buffers of doubles that the
// adaptor takes and gives back, with the faults an engine shows (no free buffer, a refused
// buffer) and the last-buffer flag. The adaptor's worker takes and returns buffers while the
// test's thread sets the pool up and reads what came back; one mutex guards everything.
class EngineBufferPool {
  public:
    // `count` free buffers of `points` doubles each, in place of the earlier ones.
    void make(int count, std::size_t points);
    // While stalled no buffer is free.
    void setStalled(bool stall);
    // The buffer handed out `later` buffers from now (0: the next one) carries BUFFER_IS_LAST.
    void flagLastBuffer(int later);
    // put() refuses buffers from now on.
    void refuse();
    // Off, returned buffers are only counted, not copied (for benchmarks).
    void keepData(bool keep);

    // EngineException noBuffersAvailable when no buffer is free.
    tagBUFFER* get();
    // EngineException putBufferFailed once refusing.
    void put(tagBUFFER* buffer);

    std::vector<ReceivedBuffer> received() const;
    std::int64_t receivedPoints() const;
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
    bool stalled = false;
    bool refusing = false;
    bool keeping = true;
    int lastBufferIndex = -1;
    int handedOut = 0;
    std::int64_t pointsBack = 0;
    std::vector<ReceivedBuffer> back;
};

}  // namespace daqtest
