// Where acquired scans go: a file written block by block under a temporary name, which gets
// its final name only when finished. A file that ends with a failure is marked incomplete
// (and dropped when it holds no scan), so no file ever looks complete that is not.
//
// Thread-safety: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "vxdaq/AcquisitionInfo.h"

namespace vxdaq {

class ScanSink {
  public:
    virtual ~ScanSink() = default;

    // count scans, interleaved by scan (one value per channel).
    virtual void write(const double* scans, std::size_t count) = 0;
    // Records the triggers and, when failure is not empty, that the file is incomplete and
    // why; then closes the file and moves it to its final name.
    virtual void finish(const std::vector<TriggerMark>& triggers, const std::string& failure) = 0;
    virtual std::uint64_t scansWritten() const = 0;
};

// An HDF5 sink for ".h5" and ".hdf5", a CSV sink for ".csv" and for "-" (standard output);
// UsageError for other names.
std::unique_ptr<ScanSink> openSink(const std::filesystem::path& path, const AcquisitionInfo& info);
// Refuses a name openSink would refuse, or that of a folder, before anything is started.
void checkSinkName(const std::filesystem::path& path);

}  // namespace vxdaq
