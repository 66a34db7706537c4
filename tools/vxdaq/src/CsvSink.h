// Scans into a CSV file: comment lines ("# key: value") with the acquisition's facts, a header
// line "time,<channel names>", one row per scan (time in seconds from the first scan, values
// in the shortest text that reads back as the same double), and at the end one
// "# trigger: time=T sample=S" line per trigger and "# complete: 1", or "# complete: 0" with
// "# error: ..." after a failure.
//
// Thread-safety: one thread at a time.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "vxdaq/PendingFile.h"
#include "vxdaq/ScanSink.h"

namespace vxdaq {

class CsvSink : public ScanSink {
  public:
    CsvSink(const std::filesystem::path& path, const AcquisitionInfo& info);

    void write(const double* scans, std::size_t count) override;
    void finish(const std::vector<TriggerMark>& triggers, const std::string& failure) override;
    std::uint64_t scansWritten() const override { return written_; }

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void writeHeader(const AcquisitionInfo& info);
    void put(const std::string& text);
    void check() const;

    PendingFile file_;
    std::size_t channels_;
    double rate_;
    std::unique_ptr<std::FILE, Closer> out_;
    std::vector<char> line_;
    std::uint64_t written_ = 0;
};

}  // namespace vxdaq
