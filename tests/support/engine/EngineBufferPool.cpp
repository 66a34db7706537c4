/*
 * Lends out fixed buffers one at a time and takes them back, recording what they carried. get()
 * marks the first free buffer as taken, put() logs its data and frees it, and waitForPoints()
 * sleeps until enough points are back. The switches for faults act on later calls, under the same
 * mutex.
 */
#include "EngineBufferPool.h"

#include <algorithm>

#include "kit/EngineException.h"

namespace daqtest {

// Destroys the earlier buffers, so no record from get() may still be in use. The counters and the
// log of returned data carry on.
void EngineBufferPool::make(int count, std::size_t points) {
    std::lock_guard guard(mutex);
    buffers.clear();
    for (int i = 0; i < count; ++i) {
        auto buffer = std::make_unique<Buffer>();
        buffer->memory.assign(points, 0.0);
        buffers.push_back(std::move(buffer));
    }
}

void EngineBufferPool::setStalled(bool stall) {
    std::lock_guard guard(mutex);
    stalled = stall;
}

void EngineBufferPool::flagLastBuffer(int later) {
    std::lock_guard guard(mutex);
    // With 3 buffers handed out, later = 2 flags index 5, the sixth buffer overall. The initial -1
    // matches none.
    lastBufferIndex = handedOut + later;
}

void EngineBufferPool::refuse() {
    std::lock_guard guard(mutex);
    refusing = true;
}

void EngineBufferPool::keepData(bool keep) {
    std::lock_guard guard(mutex);
    keeping = keep;
}

tagBUFFER* EngineBufferPool::get() {
    std::lock_guard guard(mutex);
    const auto free = std::find_if(buffers.begin(), buffers.end(),
                                   [](const auto& buffer) { return buffer->free; });
    if (stalled || free == buffers.end()) {
        throw daqkit::EngineException(daqkit::engineerror::noBuffersAvailable);
    }
    Buffer& buffer = **free;
    buffer.free = false;
    buffer.record = tagBUFFER{};
    buffer.record.Size = static_cast<std::int32_t>(buffer.memory.size() * sizeof(double));
    buffer.record.ptr = buffer.memory.data();
    buffer.record.Flags = handedOut == lastBufferIndex ? BUFFER_IS_LAST : 0u;
    ++handedOut;
    return &buffer.record;
}

void EngineBufferPool::put(tagBUFFER* buffer) {
    {
        std::lock_guard guard(mutex);
        // A refused buffer is neither counted nor freed, so it stays taken.
        if (refusing) {
            throw daqkit::EngineException(daqkit::engineerror::putBufferFailed);
        }
        if (keeping) {
            const auto* data = static_cast<const double*>(buffer->ptr);
            // The points are copied before the buffer is freed, since the next user may overwrite
            // the memory.
            back.push_back({buffer->StartPoint, buffer->ValidPoints,
                            std::vector<double>(data, data + buffer->ValidPoints)});
        }
        pointsBack += buffer->ValidPoints;
        for (auto& owned : buffers) {
            if (&owned->record == buffer) {
                owned->free = true;
            }
        }
    }
    changed.notify_all();
}

std::vector<ReceivedBuffer> EngineBufferPool::received() const {
    std::lock_guard guard(mutex);
    return back;
}

std::int64_t EngineBufferPool::receivedPoints() const {
    std::lock_guard guard(mutex);
    return pointsBack;
}

bool EngineBufferPool::waitForPoints(std::int64_t points, std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex);
    // Points returned before the call count too.
    return changed.wait_for(guard, limit, [&] { return pointsBack >= points; });
}

}  // namespace daqtest
