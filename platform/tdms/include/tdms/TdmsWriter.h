// A TDMS file written as NI-DAQmx logging writes it: one segment with the objects and their
// properties when the file is opened, then one segment per block of interleaved scans, either
// DAQmx raw codes (with a format-changing scaler per channel) or float64 values; a block of as
// many scans as the one before is a segment of raw data only, which reuses its metadata. Beside
// it, FILE.tdms_index holds each segment without its data, as readers look for it. Each
// segment is handed to the system in one write, in both files, before the call that wrote it
// returns, or taken back whole from both. One thread at a time; the owner guards it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tdms {

// How a file could not be used, the path and the system's reason in what().
class TdmsError : public std::runtime_error {
  public:
    enum class Kind { PathInvalid, NotFound, Exists, WriteProtected, NotTdms, DiskFull, Io };
    TdmsError(Kind kind, std::string path, const std::string& reason)
        : std::runtime_error(reason), kind_(kind), path_(std::move(path)) {}
    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }

  private:
    Kind kind_;
    std::string path_;
};

// What opening a file does to one that exists: append to it (or refuse when it does not
// exist), append or create, replace or create, create only.
enum class Operation { Open, OpenOrCreate, CreateOrReplace, Create };

struct TdmsTimestamp {
    int64_t seconds = 0;     // since 1904-01-01 UTC
    uint64_t fractions = 0;  // of 2^-64 s
};

using TdmsValue = std::variant<std::string, double, int32_t, uint32_t, uint64_t, TdmsTimestamp>;

struct TdmsProperty {
    std::string name;
    TdmsValue value;
};

struct TdmsChannel {
    std::string name;
    std::vector<TdmsProperty> properties;
};

struct TdmsLayout {
    enum class Sample { RawInt16, RawInt32, Float64 };
    std::string group;
    std::vector<TdmsProperty> groupProperties;
    std::vector<TdmsChannel> channels;
    Sample sample = Sample::Float64;
};

class TdmsWriter {
  public:
    // Opens `path` as `operation` says and writes the objects; a file that cannot be used
    // throws TdmsError. Appending adds the objects again after what the file holds, as a new
    // group if the name is new. The index goes to `indexPath` (empty: beside the file), made
    // anew from the file's segments when appending.
    TdmsWriter(const std::string& path, Operation operation, TdmsLayout layout,
               const std::string& indexPath = "");

    // Appends `scans` interleaved scans of the layout's sample type.
    void append(const void* scans, uint64_t count);
    // Adds to the group's properties (a later value of a name replaces the earlier).
    void addGroupProperties(const std::vector<TdmsProperty>& properties);
    uint64_t scansWritten() const { return written_; }
    const std::string& path() const { return path_; }
    size_t sampleBytes() const;

  private:
    // An open file descriptor, closed with its owner.
    class Descriptor {
      public:
        explicit Descriptor(int fd = -1) : fd_(fd) {}
        ~Descriptor();
        Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
        Descriptor& operator=(Descriptor&& other) noexcept;
        int get() const { return fd_; }

      private:
        int fd_;
    };

    void writeHeader();
    void rebuildIndex();
    void writeSegment(uint32_t toc, const std::string& meta, const void* data, uint64_t bytes);
    [[noreturn]] void fail(const std::string& file, int err) const;
    [[noreturn]] void takeBack(off_t start, off_t indexStart, const std::string& file) const;

    std::string path_, indexPath_;
    TdmsLayout layout_;
    Descriptor file_, index_;
    uint64_t written_ = 0;
    // The scans of the last data segment whose metadata a raw-data-only segment may reuse;
    // 0: the next one writes its metadata.
    uint64_t reusableCount_ = 0;
};

// The index file beside a TDMS file: "run.tdms" has "run.tdms_index".
std::string tdmsIndexPath(const std::string& path);

// The TDMS path of a group or channel: "/'Group'/'Channel'", quotes doubled.
std::string tdmsPath(const std::string& group, const std::string* channel = nullptr);

}  // namespace tdms
