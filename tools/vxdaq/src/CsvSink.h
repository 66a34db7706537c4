// Scans into a CSV file: a header line "time,<channel names>", comment lines ("# key: value")
// with the acquisition's facts, one row per scan (time in seconds from the first scan, values
// in the shortest text that reads back as the same double) with a line "# trigger K" before
// the rows of each trigger's window after the first, and at the end one
// "# trigger: time=T sample=ROW" line per trigger and "# complete: 1", or "# complete: 0"
// with "# error: ..." after a failure. Readers that skip '#' lines (pandas' comment='#',
// numpy's genfromtxt with names=True) see the header and the rows.
// Rows go to the file a buffer at a time, while the disk has room for them and the end lines.
// On a full disk the rows not written are kept until the end, which the space reserve lets it
// write; the file never ends inside a row. The path "-" is standard output.
//
// Thread-safety: one thread at a time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FreeSpace.h"
#include "SpaceReserve.h"
#include "vxdaq/PendingFile.h"
#include "vxdaq/ScanSink.h"

namespace vxdaq {

class CsvSink : public ScanSink {
  public:
    CsvSink(const std::filesystem::path& path, const AcquisitionInfo& info);
    ~CsvSink() override;
    CsvSink(const CsvSink&) = delete;
    CsvSink& operator=(const CsvSink&) = delete;

    void write(const double* scans, std::size_t count) override;
    void finish(const std::vector<TriggerMark>& triggers, const std::string& failure) override;
    std::uint64_t scansWritten() const override { return written_; }

  private:
    void writeHeader(const AcquisitionInfo& info);
    void flushRows();
    void flush();
    void cutToWholeRows();
    void close();
    [[noreturn]] void fail(const char* action) const;

    // Neither for standard output ("-").
    std::optional<PendingFile> file_;
    std::optional<SpaceReserve> reserve_;
    std::optional<FreeSpace> space_;
    std::size_t channels_;
    double rate_;
    std::uint64_t windowScans_;
    int fd_ = -1;
    std::string buffer_;          // text not yet in the file
    std::uint64_t rows_ = 0;      // scans given, for the time column
    std::uint64_t written_ = 0;   // scans whose rows are whole in the file
    std::uint64_t wholeEnd_ = 0;  // the file's size up to its last whole line
    std::uint64_t fileSize_ = 0;
    bool countingRows_ = false;  // the lines written are rows of scans
    std::vector<char> line_;
};

}  // namespace vxdaq
