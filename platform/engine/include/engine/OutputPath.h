// The analog output data path of one object: holds the data the user queued, cuts it into
// engine buffers as the device asks for them (replaying it RepeatOutput more times) and takes
// played buffers back. A buffer that lies within one queued block points into it rather than
// holding a copy: the device only reads output buffers. A block lives as long as such a buffer
// is out, and once dropped its memory serves a block queued later.
//
// Thread-safety: every method may be called from any thread; one mutex guards the data, the
// cursor and the pool. The device is called only by prepare and releaseBuffers, which the
// engine calls while no run is active.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/BufferPool.h"

namespace daqengine {

class OutputPath {
  public:
    HRESULT prepare(IvxDevice* device, std::size_t scansPerBuffer, std::size_t bufferCount,
                    std::uint64_t repeats);
    void releaseBuffers(IvxDevice* device);
    void open();
    // Ends the exchange; the data not handed out is dropped.
    void close();
    // Ends the exchange of a run that did not start; the data stays queued from its start.
    void cancel();

    // Appends whole scans of channels values each; the channel count is fixed until clear.
    void queue(const double* data, std::size_t scans, std::size_t channels);
    void clear();

    HRESULT getBuffer(tagBUFFER** buffer);
    HRESULT putBuffer(tagBUFFER* buffer);
    // The device's own count at the end of a run.
    void setOutputCount(std::uint64_t scans) { output_ = scans; }

    std::size_t channels() const;
    std::uint64_t queuedScans() const;  // still to be handed out, repeats included
    std::uint64_t outputScans() const { return output_; }

  private:
    // The scans of one queue call.
    struct Block {
        std::shared_ptr<std::vector<double>> values;
        std::uint64_t first;  // its first scan's place in a pass
        std::uint64_t scans;
    };

    std::uint64_t dataScans() const { return scans_; }
    std::uint64_t leftLocked() const;
    std::shared_ptr<std::vector<double>> blockMemory();
    void dropBlocks();
    void fill(BufferPool::Slot& slot, std::uint64_t scans);
    void copyAcrossBlocks(double* to, std::uint64_t scans) const;

    mutable std::mutex mutex_;
    BufferPool pool_;
    std::vector<Block> blocks_;
    // Dropped blocks' memory, for the next blocks, once no buffer points into it.
    std::vector<std::shared_ptr<std::vector<double>>> retired_;
    std::uint64_t scans_ = 0;  // in all blocks
    std::size_t block_ = 0;    // the block holding cursor_
    std::size_t channels_ = 0;
    std::size_t scansPerBuffer_ = 0;
    std::uint64_t cursor_ = 0;  // next scan of the current pass
    std::uint64_t passes_ = 0;  // passes not finished yet
    std::int64_t handedOut_ = 0;
    bool open_ = false;
    std::atomic<std::uint64_t> output_{0};
};

}  // namespace daqengine
