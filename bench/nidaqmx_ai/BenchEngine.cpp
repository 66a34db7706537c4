/*
 * Plays the engine for an analog input subsystem: it lends out a fixed ring of buffers, counts the
 * points that come back and lets the caller wait for the end of a run. After addChannels, each run
 * begins with arm, which fixes the buffer that getBuffer will flag as last; reportStop then wakes
 * waitForStop. The mutex pairs arm, reportStop and waitForStop, while getBuffer and putBuffer take
 * no lock and so need a single calling thread.
 */
#include "BenchEngine.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "kit/IAIChannel.h"
#include "kit/IEngineAIChannel.h"
#include "kit/IValidChannelIDList.h"

namespace nidaqmxbench {

namespace {

// All three ranges are the same and the setters change nothing, so a scaling derived from them is
// the identity.
class Channel : public daqkit::IEngineAIChannel {
  public:
    explicit Channel(int hwChannel) : hwChannel(hwChannel) {}
    int getHwChannel() override { return hwChannel; }
    daqkit::Range getInputRange() override { return {-10.0, 10.0}; }
    void setInputRange(daqkit::Range) override {}
    daqkit::Range getUnitsRange() override { return {-10.0, 10.0}; }
    void setUnitsRange(daqkit::Range) override {}
    daqkit::Range getSensorRange() override { return {-10.0, 10.0}; }
    void setSensorRange(daqkit::Range) override {}
    int getCoupling() override { return 1; }

  private:
    int hwChannel;
};

class AllIds : public daqkit::IValidChannelIDList {
  public:
    AllIds() : ids(16) { std::iota(ids.begin(), ids.end(), 0u); }
    std::vector<std::uint32_t>& getIds() override { return ids; }
    bool contains(int id) override { return id >= 0 && id < 16; }
    std::uint32_t getMinId() override { return 0; }
    std::uint32_t getMaxId() override { return 15; }
    int size() override { return 16; }
    bool isEmpty() override { return false; }

  private:
    std::vector<std::uint32_t> ids;
};

// More than the worker ever holds at once.
constexpr int ringSize = 8;

}  // namespace

BenchEngine::BenchEngine(int bufferSize, int channelCount)
    : bufferSize(bufferSize), ring(ringSize) {
    for (Slot& slot : ring) {
        // Sized once, so lending a buffer allocates nothing: 1000 scans of 8 channels take 8000
        // doubles.
        slot.memory.assign(static_cast<std::size_t>(bufferSize) * channelCount, 0.0);
    }
}

// The channels that createChannel returned are owned here.
BenchEngine::~BenchEngine() {
    for (daqkit::IAIChannel* channel : channels) {
        delete channel;
    }
}

void BenchEngine::addChannels(daqkit::IAnalogInput& subsystem, int count) {
    for (int hw = 0; hw < count; ++hw) {
        channels.push_back(subsystem.createChannel(new Channel(hw)));
        subsystem.addChannel(channels.back());
    }
}

void BenchEngine::arm(int buffers) {
    std::lock_guard guard(mutex);
    stopped = false;
    // handedOut keeps counting across runs, so the last index is absolute: arm(100) gives 99 at
    // first and 199 after those 100 buffers.
    lastBuffer = handedOut + buffers - 1;
}

void BenchEngine::waitForStop() {
    std::unique_lock guard(mutex);
    // The predicate covers a stop reported before the wait begins, as well as spurious wake-ups.
    changed.wait(guard, [this] { return stopped; });
}

daqkit::IValidChannelIDList* BenchEngine::getValidChannelIds(int) {
    return new AllIds();
}

void BenchEngine::setSampleRateRange(double min, double max) {
    minRate = min;
    maxRate = max;
    sampleRate = std::clamp(sampleRate, min, max);
}

void BenchEngine::getPropertyValue(const char*, daqkit::PropertyValue& value) {
    value.type = daqkit::PropertyValue::typeLong;
    value.value.longValue = 0;
}

tagBUFFER* BenchEngine::getBuffer() {
    Slot& slot = ring[next];
    next = (next + 1) % ring.size();
    // Clears the ValidPoints and flags left from the slot's previous lap. A slot comes round again
    // after 8 calls, so its buffer must be back by then.
    slot.record = tagBUFFER{};
    slot.record.Size = static_cast<std::int32_t>(slot.memory.size() * sizeof(double));
    slot.record.ptr = slot.memory.data();
    // Compared before the increment, while handedOut is still this buffer's own index.
    slot.record.Flags = handedOut == lastBuffer ? 8u : 0u;
    ++handedOut;
    return &slot.record;
}

void BenchEngine::putBuffer(tagBUFFER* buffer) {
    points += buffer->ValidPoints;
}

void BenchEngine::reportStop(std::uint64_t) {
    {
        std::lock_guard guard(mutex);
        stopped = true;
    }
    changed.notify_all();
}

// Only prints; a waiting caller is still released by reportStop alone.
void BenchEngine::reportError(std::uint64_t sample, const std::string& message) {
    std::fprintf(stderr, "acquisition error at sample %llu: %s\n",
                 static_cast<unsigned long long>(sample), message.c_str());
}

}  // namespace nidaqmxbench
