// A TDMS file written as NI-DAQmx logging writes it: one segment with the objects and their
// properties when the file is opened, then one segment per block of interleaved scans, either
// DAQmx raw codes (with a format-changing scaler per channel) or float64 values. Each data
// segment is complete on disk before the call that wrote it returns, or taken back whole.
// One thread at a time; the owner guards it.
#pragma once

#include <cstdint>
#include <cstdio>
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
    // group if the name is new.
    TdmsWriter(const std::string& path, Operation operation, TdmsLayout layout);

    // Appends `scans` interleaved scans of the layout's sample type.
    void append(const void* scans, uint64_t count);
    // Adds to the group's properties (a later value of a name replaces the earlier).
    void addGroupProperties(const std::vector<TdmsProperty>& properties);
    uint64_t scansWritten() const { return written_; }
    const std::string& path() const { return path_; }
    size_t sampleBytes() const;

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    void writeHeader();
    void writeSegment(uint32_t toc, const std::string& meta, const void* data, uint64_t bytes);

    std::string path_;
    TdmsLayout layout_;
    std::unique_ptr<std::FILE, Closer> file_;
    uint64_t written_ = 0;
};

// The TDMS path of a group or channel: "/'Group'/'Channel'", quotes doubled.
std::string tdmsPath(const std::string& group, const std::string* channel = nullptr);

}  // namespace tdms
