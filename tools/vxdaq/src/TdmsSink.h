// Scans into a TDMS file, the format NI-DAQmx logging writes: one group named after the device
// with the acquisition's facts as properties, one float64 channel per channel (its name, units,
// range and the sample interval as properties), a segment per block of scans, and at the end
// the triggers and "complete" (1, or 0 with "error") as group properties. A block that cannot
// be written whole is taken back, so the file never ends inside one. The index file beside it
// (FILE.tdms_index) appears with it.
//
// Thread-safety: one thread at a time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tdms/TdmsWriter.h"
#include "vxdaq/PendingFile.h"
#include "vxdaq/ScanSink.h"

namespace vxdaq {

class TdmsSink : public ScanSink {
  public:
    TdmsSink(const std::filesystem::path& path, const AcquisitionInfo& info);

    void write(const double* scans, std::size_t count) override;
    void finish(const std::vector<TriggerMark>& triggers, const std::string& failure) override;
    std::uint64_t scansWritten() const override { return written_; }

  private:
    PendingFile file_, index_;
    std::optional<tdms::TdmsWriter> writer_;  // closed by finish
    std::uint64_t written_ = 0;
};

}  // namespace vxdaq
