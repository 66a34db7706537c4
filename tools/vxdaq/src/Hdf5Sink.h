// Scans into an HDF5 file: one chunked dataset "data" of scans x channels doubles, grown
// block by block, with the acquisition's facts as attributes of the dataset:
//   sample_rate, requested_sample_rate, requested_range (low, high; when asked for),
//   channel_names, hw_channels, ranges (channels x 2: low, high), units,
//   input_type, start_time, adaptor, device, product, driver_version (at the start);
//   complete (0 until the end), trigger_times, trigger_samples and, when incomplete, error (at
//   the end).
// Every chunk goes to the file as it fills, and the file is flushed at least every second, so
// that a killed run leaves a readable file of all but its last second. A disk that cannot take
// the next chunk counts as full before HDF5 is asked to write it: the scans not yet written
// are kept until the end, which the space reserve lets it write. A write HDF5 itself fails
// (another program filled the disk after the check) is tried again at the end in the same
// way, together with the chunk written before it, which such a failure can lose.
//
// Thread-safety: one thread at a time (the HDF5 library is built without thread safety).
#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "FreeSpace.h"
#include "H5Id.h"
#include "SpaceReserve.h"
#include "vxdaq/PendingFile.h"
#include "vxdaq/ScanSink.h"

namespace vxdaq {

class Hdf5Sink : public ScanSink {
  public:
    Hdf5Sink(const std::filesystem::path& path, const AcquisitionInfo& info);

    void write(const double* scans, std::size_t count) override;
    void finish(const std::vector<TriggerMark>& triggers, const std::string& failure) override;
    std::uint64_t scansWritten() const override { return written_ + staged_.size() / channels_; }

  private:
    void writeStartAttributes(const AcquisitionInfo& info);
    void writeThrough(const double*& scans, std::size_t& count);
    void writeChunk(const double* scans);
    void keepLastChunk();
    void writeStaged();
    void flushIfDue();
    void requireRoom(std::size_t chunks);
    [[noreturn]] void failWrite(const char* what);
    std::uint64_t storedScans() const;
    void writeEndAttributes(const std::vector<TriggerMark>& triggers, const std::string& failure);

    PendingFile file_;
    SpaceReserve reserve_;
    FreeSpace space_;
    std::size_t channels_;
    std::size_t chunkScans_;
    // Scans not yet in a whole written chunk: those of the chunk being filled or, after a
    // failed write, every scan given since.
    std::vector<double> staged_;
    std::size_t stagedInFile_ = 0;  // of the staged scans, those the file has as they are
    std::vector<double> padded_;    // the last staged chunk as it goes to the file
    H5Id h5file_;
    H5Id dataset_;
    std::uint64_t written_ = 0;  // scans in whole chunks of the file
    bool failed_ = false;
    // The chunk written last, until a write fails after it: where it was written from during
    // the write that wrote it, then a copy.
    const double* lastWritten_ = nullptr;
    std::vector<double> lastChunk_;
    std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace vxdaq
