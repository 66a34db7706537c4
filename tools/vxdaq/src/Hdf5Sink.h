// Scans into an HDF5 file: one chunked dataset "data" of scans x channels doubles, grown
// block by block, with the acquisition's facts as attributes of the dataset:
//   sample_rate, channel_names, hw_channels, ranges (channels x 2: low, high), units,
//   input_type, start_time, adaptor, device, product, driver_version (at the start);
//   trigger_times, trigger_samples, complete (1 or 0) and, when incomplete, error (at the end).
//
// Thread-safety: one thread at a time (the HDF5 library is built without thread safety).
#pragma once

#include <filesystem>
#include <vector>

#include "H5Id.h"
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
    void writeChunk(const double* scans);
    void writeStaged();

    PendingFile file_;
    std::size_t channels_;
    std::size_t chunkScans_;
    std::vector<double> staged_;  // scans of the chunk being filled
    H5Id h5file_;
    H5Id dataset_;
    std::uint64_t written_ = 0;
};

}  // namespace vxdaq
