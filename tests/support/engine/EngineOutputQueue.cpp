/*
 * Feeds queued samples to a consumer through a fixed set of buffers and records each one that
 * comes back. queue() appends to one long list, get() copies the next stretch into a free buffer
 * and moves the cursor on, and put() logs the buffer and frees it. make() has to come first, as
 * there are no buffers before it.
 */
#include "EngineOutputQueue.h"

#include <algorithm>
#include <cstring>

#include "kit/EngineException.h"

namespace daqtest {

void EngineOutputQueue::make(int count, std::size_t scans, std::size_t channelCount) {
    std::lock_guard guard(mutex);
    buffers.clear();
    scansPerBuffer = scans;
    // At least one channel, because queuedScans() divides by this.
    channels = std::max<std::size_t>(channelCount, 1);
    for (int i = 0; i < count; ++i) {
        auto buffer = std::make_unique<Buffer>();
        buffer->memory.assign(scans * channels, 0.0);
        buffers.push_back(std::move(buffer));
    }
}

void EngineOutputQueue::queue(const std::vector<double>& interleaved) {
    std::lock_guard guard(mutex);
    data.insert(data.end(), interleaved.begin(), interleaved.end());
}

void EngineOutputQueue::clear() {
    std::lock_guard guard(mutex);
    data.clear();
    // The cursor indexes into the data and must go back with it. The running start point does not,
    // so later buffers continue the numbering.
    cursor = 0;
}

void EngineOutputQueue::refuse() {
    std::lock_guard guard(mutex);
    refusing = true;
}

void EngineOutputQueue::keepData(bool keep) {
    std::lock_guard guard(mutex);
    keeping = keep;
}

void EngineOutputQueue::overstateNextBuffer(std::int32_t points) {
    std::lock_guard guard(mutex);
    overstatedPoints = points;
}

tagBUFFER* EngineOutputQueue::get() {
    std::lock_guard guard(mutex);
    const auto free = std::find_if(buffers.begin(), buffers.end(),
                                   [](const auto& buffer) { return buffer->free; });
    // Running out of data and running out of buffers look the same to the caller.
    if (cursor >= data.size() || free == buffers.end()) {
        throw daqkit::EngineException(daqkit::engineerror::noBuffersAvailable);
    }
    Buffer& buffer = **free;
    // The last buffer may be short: with 100 scans of 2 channels per buffer, 450 queued points go
    // out as 200, 200 and 50.
    const std::size_t points = std::min(scansPerBuffer * channels, data.size() - cursor);
    std::memcpy(buffer.memory.data(), data.data() + cursor, points * sizeof(double));
    buffer.free = false;
    buffer.record = tagBUFFER{};
    buffer.record.Size = static_cast<std::int32_t>(buffer.memory.size() * sizeof(double));
    buffer.record.ptr = buffer.memory.data();
    buffer.record.ValidPoints = static_cast<std::int32_t>(points);
    // Changes only the count in this one record. The start point and the cursor still advance by
    // the points really copied, and -1 switches the override off again.
    if (overstatedPoints >= 0) {
        buffer.record.ValidPoints = overstatedPoints;
        overstatedPoints = -1;
    }
    buffer.record.StartPoint = handedOutPoints;
    handedOutPoints += static_cast<std::int64_t>(points);
    cursor += points;
    return &buffer.record;
}

void EngineOutputQueue::put(tagBUFFER* buffer) {
    {
        std::lock_guard guard(mutex);
        if (refusing) {
            throw daqkit::EngineException(daqkit::engineerror::putBufferFailed);
        }
        for (auto& owned : buffers) {
            // A record that is not from this queue matches nothing and leaves no trace.
            if (&owned->record != buffer) {
                continue;
            }
            const auto points = static_cast<std::size_t>(std::max(buffer->ValidPoints, 0));
            ReceivedBuffer record{buffer->StartPoint, buffer->ValidPoints, {}};
            if (keeping) {
                const double* values = owned->memory.data();
                // The count in the record may be negative or larger than the buffer, so the copy
                // is held between 0 and the size of the memory. The log and the total keep the
                // count as it was returned.
                record.data.assign(values, values + std::min(points, owned->memory.size()));
            }
            back.push_back(std::move(record));
            pointsBack += buffer->ValidPoints;
            owned->free = true;
        }
    }
    changed.notify_all();
}

std::vector<ReceivedBuffer> EngineOutputQueue::returned() const {
    std::lock_guard guard(mutex);
    return back;
}

std::int64_t EngineOutputQueue::returnedPoints() const {
    std::lock_guard guard(mutex);
    return pointsBack;
}

std::size_t EngineOutputQueue::queuedScans() const {
    std::lock_guard guard(mutex);
    // Points not yet handed out, in whole scans: 7 points on 2 channels give 3.
    return (data.size() - cursor) / channels;
}

bool EngineOutputQueue::waitForPoints(std::int64_t points, std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex);
    return changed.wait_for(guard, limit, [&] { return pointsBack >= points; });
}

}  // namespace daqtest
