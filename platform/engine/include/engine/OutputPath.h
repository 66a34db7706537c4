// The analog output data path of one object: holds the data the user queued, cuts it into
// engine buffers as the device asks for them (replaying it RepeatOutput more times) and takes
// played buffers back.
//
// Thread-safety: every method may be called from any thread; one mutex guards the data, the
// cursor and the pool. The device is called only by prepare and releaseBuffers, which the
// engine calls while no run is active.
#pragma once

#include <atomic>
#include <cstdint>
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
    std::uint64_t dataScans() const { return channels_ ? data_.size() / channels_ : 0; }
    std::uint64_t leftLocked() const;

    mutable std::mutex mutex_;
    BufferPool pool_;
    std::vector<double> data_;
    std::size_t channels_ = 0;
    std::size_t scansPerBuffer_ = 0;
    std::uint64_t cursor_ = 0;  // next scan of the current pass
    std::uint64_t passes_ = 0;  // passes not finished yet
    std::int64_t handedOut_ = 0;
    bool open_ = false;
    std::atomic<std::uint64_t> output_{0};
};

}  // namespace daqengine
