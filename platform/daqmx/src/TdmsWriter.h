// A TDMS file written as the driver's logging writes it: one segment with the objects and their
// properties when the file is opened, then one segment per block of interleaved scans, either
// DAQmx raw codes (with a format-changing scaler per channel) or float64 values. Each data
// segment is complete on disk before the call that wrote it returns. Owned by one task and
// used under the driver's lock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "NIDAQmx.h"

namespace daqmxsim {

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
    // Opens `path` as the logging operation asks (DAQmx_Val_Open, _OpenOrCreate,
    // _CreateOrReplace, _Create) and writes the objects; a file that cannot be used throws the
    // driver's file status naming the path. Appending adds the objects again after what the
    // file holds, as a new group if the name is new.
    TdmsWriter(const std::string& path, int32 operation, TdmsLayout layout);

    // Appends `scans` interleaved scans of the layout's sample type.
    void append(const void* scans, uint64_t count);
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

}  // namespace daqmxsim
